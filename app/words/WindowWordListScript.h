#pragma once
#include <array>
#include <map>
#include <memory>

#include "app/words/WordListTree.h"
#include "engine/core/Component.h"

class FadeCover;
namespace engine::ui {
class Image;
class Label;
class RecyclingList;
class Slider;
class Toggle;
}  // namespace engine::ui

// The master word list ("wordlist"): every word of the current orchard by
// plot or from A to Z, a header pinned over each group as it scrolls, a
// slider that jumps between groups, and covers for all rows.
class WindowWordListScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_WordList";
    static constexpr float kHeaderHeight = 110;
    static inline WindowWordListScript* me = nullptr;

    static engine::Node* build(engine::Node* parent);

    void SelectContents();
    void SwitchWordList(bool byPlot, bool refresh);
    void UpdateStickeyHeadPos(bool byPlot, bool fromSlider);
    void ForDetailWindow(bool isOpen, int32_t startId = -1);
    void JumpToGroup(bool byPlot, int group);

    const std::vector<TreeViewItemData>& groups(bool byPlot) const { return byPlot ? mItemDataList_19 : mItemDataList_AZ; }
    const TreeItemCountMgr& tree(bool byPlot) const { return byPlot ? mTreeItemCountMgr_19 : mTreeItemCountMgr_AZ; }
    engine::ui::RecyclingList* list(bool byPlot) const { return lists_[byPlot ? 0 : 1]; }
    engine::ui::Slider* slider(bool byPlot) const { return sliders_[byPlot ? 0 : 1]; }
    engine::Node* pinnedHeader(bool byPlot) const { return headers_[byPlot ? 0 : 1]; }
    bool byPlot() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    std::string typeName() const override { return "WindowWordListScript"; }

private:
    void bindRow(bool byPlot, engine::Node* row, int index);
    void setCovers(bool english, bool uncovered);

    std::map<int32_t, WordRef> dataDict;
    std::vector<TreeViewItemData> mItemDataList_19, mItemDataList_AZ;
    TreeItemCountMgr mTreeItemCountMgr_19, mTreeItemCountMgr_AZ;
    std::shared_ptr<WordRefs> data_list = std::make_shared<WordRefs>();
    std::array<engine::ui::RecyclingList*, 2> lists_{};
    std::array<engine::ui::Slider*, 2> sliders_{};
    std::array<engine::Node*, 2> headers_{};
    std::array<int, 2> headerGroup_{-1, -1};
    engine::ui::Toggle* orderToggle_ = nullptr;
    engine::ui::Toggle* englishToggle_ = nullptr;
    engine::ui::Toggle* chineseToggle_ = nullptr;
    engine::ui::Label* title_ = nullptr;
    FadeCover* fadeCover_ = nullptr;  // over the list while it is swapped
};
