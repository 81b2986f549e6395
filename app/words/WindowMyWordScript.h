#pragma once
#include <array>
#include <set>
#include <vector>

#include "app/words/WordBookRules.h"
#include "engine/core/Component.h"

class FadeCover;
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RecyclingList;
class ScrollView;
class Toggle;
}  // namespace engine::ui
class WindowSearch;

// The word book ("myword"): the learner's starred, often-wrong and learned
// words in three tabs, each narrowed by orchard and plots, with covers for
// all rows, a count, the search panel and the start of a challenge.
class WindowMyWordScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_MyWord";
    static constexpr float TopNoPlotFilter = 675;
    static constexpr float TopPlotFilter = 800;
    static inline WindowMyWordScript* me = nullptr;

    static engine::Node* build(engine::Node* parent);

    void OpenCheckedOrWrong(int tab);
    void FilterData(int orchard, const std::set<int>& plots, bool byToggle);
    void SetUpOrchardFilter();
    void SetUpPlotFilter(int orchard, bool restore);
    void ChangeToAllPlotFilter();
    void ShowPlotFilter(bool show, bool animate);
    void SetUpNumber();
    void SetPlayButtonStatus(bool enabled);
    void SetDirtyWithRefresh(bool refresh);
    // A row was tapped (true, `startId` its word) or the detail closed (false).
    void ForDetailWindow(bool isOpen, int32_t startId = -1);
    // A word starred in the search panel that had no learning row before.
    void Adopt(const WordRef& word);

    int myWordType = 0;
    bool isShowToggle = false;
    int currentOrchardFilterValue = WordBookRules::kAllOrchards;
    std::set<int> currentPlotFilterValue;
    std::vector<WordRef> challenge_questionList;
    int challenge_number = 0;

    WordBookRules& rules() { return rules_; }
    engine::ui::RecyclingList* list(int tab) const { return lists_[size_t(tab)]; }
    WindowSearch* search() const { return search_; }
    int rowObjects() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "WindowMyWordScript"; }

private:
    void orchardToggled(int orchard, bool on);
    void plotToggled(int plot, bool on);
    void placeBadge();
    void startChallenge();
    void setCovers(bool english, bool uncovered);
    engine::ui::Toggle* orchardToggle(int orchard) const;

    WordBookRules rules_;
    std::array<engine::ui::RecyclingList*, 3> lists_{};
    std::array<bool, 3> isBearCall_{};
    std::array<engine::ui::Toggle*, 3> tabButtons_{};
    engine::ui::ScrollView* orchardBar_ = nullptr;
    engine::ui::Toggle* orchardAll_ = nullptr;
    std::array<engine::ui::Toggle*, 15> orchardToggles_{};
    engine::Node* plotBar_ = nullptr;
    engine::Node* plotContent_ = nullptr;
    engine::ui::Toggle* plotAll_ = nullptr;
    std::vector<engine::ui::Toggle*> plotToggles_;
    int plotOrchard_ = WordBookRules::kAllOrchards;
    engine::ui::Toggle* showPlotToggle_ = nullptr;
    engine::ui::Toggle* englishToggle_ = nullptr;
    engine::ui::Toggle* chineseToggle_ = nullptr;
    engine::ui::Label* countText_ = nullptr;
    engine::Node* countBadge_ = nullptr;
    engine::ui::Button* startButton_ = nullptr;
    engine::Node* startGrey_ = nullptr;
    engine::ui::CanvasGroup* startCG_ = nullptr;
    engine::Node* listRect_ = nullptr;
    engine::Node* emptySign_ = nullptr;
    FadeCover* fadeCover_ = nullptr;  // over the list while it is swapped
    WindowSearch* search_ = nullptr;
};
