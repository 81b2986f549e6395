/*
 * Does the arithmetic of a list with collapsible groups: it turns flat row numbers into groups and
 * words, and places the pinned header. The row counts are summed afresh at each call, so there is
 * no stored total to keep in step with the groups.
 */
#include "app/words/WordListTree.h"

int TreeItemCountMgr::TotalItemAndChildCount() const {
    int n = 0;
    for (const auto& g : groups_) n += 1 + (g.expanded ? g.count : 0);
    return n;
}

// Walks the groups, with `first` as the header row of the current one. Given an expanded group of
// 3 words and then a collapsed one, row 2 is group 0, position 2 - 0 - 1 = 1, and row 4 is the
// header of group 1. When it returns false, the outputs are untouched.
bool TreeItemCountMgr::Locate(int flat, int& group, int& position) const {
    if (flat < 0) return false;
    int first = 0;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const int rows = 1 + (groups_[i].expanded ? groups_[i].count : 0);
        if (flat < first + rows) {
            group = int(i);
            position = flat - first - 1;
            return true;
        }
        first += rows;
    }
    return false;
}

int TreeItemCountMgr::FirstRow(int group) const {
    int first = 0;
    for (int i = 0; i < group && i < TreeViewItemCount(); ++i)
        first += 1 + (groups_[size_t(i)].expanded ? groups_[size_t(i)].count : 0);
    return first;
}

// Counts the words of collapsed groups too, unlike FirstRow, so a word's index stays the same as
// groups open and close.
int TreeItemCountMgr::UniqueIndex(int group, int position) const {
    int n = 0;
    for (int i = 0; i < group && i < TreeViewItemCount(); ++i) n += groups_[size_t(i)].count;
    return n + position;
}

// Finds the row that crosses the top edge, then measures in `d` how far its group still reaches
// below that edge. Once this, less the last row's padding, is under the header height, the header
// is pushed up by the difference: height 80 with 50 left gives y 30. Rows must come in order from
// the top.
PinnedHeaderRule::Result PinnedHeaderRule::Place(const std::vector<Row>& rows, const TreeItemCountMgr& tree,
                                                 float headerHeight) {
    Result r;
    if (rows.empty()) return r;
    float s = rows[0].top;
    if (s <= 0) return r;  // nothing has scrolled past the top edge
    float e = s - rows[0].height;
    size_t target = 0;
    if (e >= 0) {
        bool found = false;
        for (size_t i = 1; i < rows.size(); ++i) {
            s = e;
            e = s - rows[i].height;
            if (s >= 0 && e <= 0) {
                target = i;
                found = true;
                break;
            }
        }
        if (!found) return r;
    }
    int group = 0, position = 0;
    if (!tree.Locate(rows[target].index, group, position)) return r;
    r.group = group;
    r.follow = true;
    if (!tree.IsExpanded(group) || tree.ChildCount(group) == 0) return r;
    r.shown = true;
    float d = -e, p = rows[target].padding;
    if (d - p >= headerHeight) return r;
    for (size_t i = target + 1; i < rows.size(); ++i) {
        int g = 0, pos = 0;
        if (!tree.Locate(rows[i].index, g, pos) || g != group) break;
        d += rows[i].height;
        p = rows[i].padding;
        if (d - p >= headerHeight) return r;
    }
    r.y = headerHeight - (d - p);
    return r;
}
