#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/settings/FAQDisplayList.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class FAQItemScript;
class FAQSearchTabScript;
namespace engine::ui {
class Button;
class RecyclingList;
class ScrollView;
}  // namespace engine::ui

// The help page ("faq"): the catalogue in one reusing list, a search row on
// top, the questions under their category headers, and a contact footer. A
// keyword lists the matching questions (question matches first, the keyword
// coloured); a category chip lists that category. A floating button scrolls
// back to the top.
class RightFAQ : public engine::Component {
public:
    static constexpr const char* kAsset = "Right_FAQ";
    static constexpr float ScrollToTopDuration = 0.3f;
    static constexpr float TopScrollThreshold = 0.5f;
    static inline RightFAQ* me = nullptr;

    using DisplayType = FAQDisplayList::DisplayType;
    using DisplayItem = FAQDisplayList::DisplayItem;

    static engine::Node* build(engine::Node* parent);

    void Search(const std::string& keyword);
    void SetCategory(int category);
    std::shared_ptr<FAQData> GetData(int listIndex) const;
    void OnItemSizeChanged(int listIndex, float height);
    void NotifySearchTabCategoryReset();
    void ScrollToTop();

    const FAQEntries& allFaqList() const { return allFaqList_; }
    const std::vector<DisplayItem>& displayList() const { return displayList_; }
    const std::string& curKeyword() const { return curKeyword_; }
    int curCategory() const { return curCategory_; }
    bool hasNoSearchResult() const { return hasNoSearchResult_; }
    engine::ui::RecyclingList* list() const { return list_; }
    engine::Node* toTopBtn() const { return toTopBtn_; }

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "RightFAQ"; }

private:
    void buildLayout();
    void BuildDisplayList();
    void RefreshListView();
    void UpdateToTopVisibility();
    float scrolled() const;
    float heightFor(int index);
    FAQSearchTabScript* searchTab() const;

    FAQEntries allFaqList_;
    std::vector<DisplayItem> displayList_;
    std::map<int, float> heights_;
    std::string curKeyword_;
    int curCategory_ = 0;
    bool hasNoSearchResult_ = false;
    engine::ui::RecyclingList* list_ = nullptr;
    engine::ui::ScrollView* listScrollRect_ = nullptr;
    engine::Node* toTopBtn_ = nullptr;
    FAQItemScript* measure_ = nullptr;  // an unshown row that measures entries not yet in sight
    engine::Tween scrollTween_;
    float rowWidth_ = 1000;
};
