#pragma once
#include <string>
#include <vector>

#include "app/words/WordsService.h"

// One group of the master word list: a header and its words.
struct TreeViewItemData {
    std::string mName;
    WordRefs mChildItemDataList;

    void AddChild(WordRef w) { mChildItemDataList.push_back(std::move(w)); }
    int ChildCount() const { return int(mChildItemDataList.size()); }
    WordRef GetChild(int index) const {
        return index < 0 || index >= ChildCount() ? nullptr : mChildItemDataList[size_t(index)];
    }
    bool HasChild() const { return !mChildItemDataList.empty(); }
};

// The flat rows of a tree: each group takes its header row and, expanded,
// one row per word.
class TreeItemCountMgr {
public:
    void Clear() { groups_.clear(); }
    void AddTreeItem(int childCount, bool expanded) { groups_.push_back({childCount, expanded}); }
    int TreeViewItemCount() const { return int(groups_.size()); }
    int TotalItemAndChildCount() const;
    bool IsExpanded(int group) const { return group >= 0 && group < TreeViewItemCount() && groups_[size_t(group)].expanded; }
    int ChildCount(int group) const { return group >= 0 && group < TreeViewItemCount() ? groups_[size_t(group)].count : 0; }
    // Row `flat` in (group, position); position -1 is the header. False
    // outside the rows.
    bool Locate(int flat, int& group, int& position) const;
    int FirstRow(int group) const;
    // The word's index among all words of the tree.
    int UniqueIndex(int group, int position) const;

private:
    struct Group {
        int count;
        bool expanded;
    };
    std::vector<Group> groups_;
};

// Where the pinned header of a list goes for the rows in sight. Positions
// are in the viewport, y up, its top edge at 0.
struct PinnedHeaderRule {
    struct Row {
        int index;    // flat row
        float top;    // y of its top edge
        float height;
        float padding = 0;
    };
    struct Result {
        bool shown = false;
        int group = -1;     // the group under the header (also for the slider)
        bool follow = false;  // the slider follows `group`
        float y = 0;        // anchored y: above 0 when the next group pushes it
    };
    static Result Place(const std::vector<Row>& rows, const TreeItemCountMgr& tree, float headerHeight);
};
