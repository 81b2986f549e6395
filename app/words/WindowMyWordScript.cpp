/*
 * Builds and runs the word book window: three tabs of words, filtered by orchard and then by plot,
 * with a search panel and a challenge start button. The rules_ member decides which words a tab
 * shows, while this class keeps chips, lists, count and buttons in step with it. Opening a tab
 * sets myWordType first, restores the orchard and plot chips from rules_, and then goes through
 * FilterData, which resizes the list and updates the count. Chip taps take the same way through
 * FilterData. Chips are set silently when code rather than the learner changes them, so that their
 * handlers don't start another round of filtering.
 */
#include "app/words/WindowMyWordScript.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/effects/FadeCover.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/ToggleScript.h"
#include "app/words/WindowSearch.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;
using L = engine::Localization;

namespace {
constexpr float kWidth = 1125;  // the hub canvas of a phone
constexpr float kOrchardChipH = 96;
constexpr float kGap = 16;
constexpr const char* kTabTerms[3] = {"Word/Tab_Starred", "Word/Tab_OftenWrong", "Word/Tab_Learned"};

using WordsUi::click;

// A horizontal strip of chips that scrolls sideways.
ui::ScrollView* chipBar(Node* parent, const std::string& name, float top) {
    ui::ScrollView* sv = ui::UiFactory::scrollView(parent, name, {kWidth - 80, kOrchardChipH + 10});
    WordsUi::atTop(sv->node(), top, {kWidth - 80, kOrchardChipH + 10});
    sv->horizontal = true;
    sv->vertical = false;
    // The content is pinned to the left edge and takes the bar's full height, so layChips only has
    // to set its width and scrolling only moves its x.
    auto* c = sv->content.get();
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {kWidth, 0};
    return sv;
}

// Lays the active chips of `content` out from the left; returns the width.
float layChips(Node* content) {
    float x = 0;
    for (size_t i = 0; i < content->childCount(); ++i) {
        Node* c = content->child(i);
        // The count badge starts as a child of the orchard content and isn't a chip, so it must
        // not be given a slot.
        if (!c->activeSelf() || c->name() == "Rect_WordCount") continue;
        auto* rt = ui::RectTransform::of(c);
        rt->setAnchors({0, 0.5f}, {0, 0.5f});
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {x, 0};
        x += rt->sizeDelta.x + kGap;
    }
    // The content keeps a width of at least 10 even when no chip is active.
    ui::RectTransform::of(content)->sizeDelta.x = std::max(x, 10.0f);
    return x;
}
}  // namespace

// Creates the whole node tree once and wires its callbacks. The root is made inactive and build
// doesn't turn it on again, so whoever opens the window has to.
Node* WindowMyWordScript::build(Node* parent) {
    Node* root = Node::create("myword", parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::UiFactory::image(root, "Background", WordsUi::kPaper)->rectTransform()->stretch();
    auto* w = root->addComponent<WindowMyWordScript>();
    auto* full = root->addComponent<FullWindowScript>();

    ui::Label* title = WordsUi::topLabel(root, "Title", L::get("UI/Window_myword"), 72, WordsUi::kInk, 60, {800, 110});
    title->bold = true;
    ui::Button* close = WordsUi::iconButton(root, "Close_Button", "words/Close", 110);
    WordsUi::atTop(close->node(), 60, {110, 110}, -kWidth / 2 + 100);
    full->closeButton = close;
    ui::Button* info = WordsUi::iconButton(root, "InfoButton", "words/Info", 110);
    WordsUi::atTop(info->node(), 60, {110, 110}, kWidth / 2 - 100);
    info->onClick.add([] {
        click();
        HubService::get().openHalf("info_myword");
    });

    // The tabs, one group: the open one stays on.
    Node* tabs = ui::UiFactory::node(root, "Tabs");
    WordsUi::atTop(tabs, 190, {kWidth - 80, 100});
    auto* group = tabs->addComponent<ui::ToggleGroup>();
    // The callbacks below hold this handle instead of a bare pointer and test it before use,
    // because they may be called after the window has been destroyed.
    Handle<WindowMyWordScript> self(w);
    for (int t = 0; t < 3; ++t) {
        ui::Toggle* b = WordsUi::chip(tabs, "Button_MyWordType_" + std::to_string(t), L::get(kTabTerms[t]), {330, 100});
        // Centres at -350, 0 and 350; with chips 330 wide that leaves 20 between neighbours.
        ui::RectTransform::of(b->node())->anchoredPosition = {float(t - 1) * 350, 0};
        WordsUi::setSilently(b, t == 0);
        b->setGroup(group);
        b->onValueChanged.add([self, t](bool on) {
            // Ignores the tab being switched off and a tap on the tab already open, so one switch
            // leads to one fade and one rebuild.
            if (!self || !on || t == self->myWordType) return;
            click();
            self->fadeCover_->FadeDo([self, t] {
                // The handle is tested again because this step is handed to the fade and the
                // window may be gone by the time it runs.
                if (self) self->OpenCheckedOrWrong(t);
            });
        });
        w->tabButtons_[size_t(t)] = b;
    }

    // The orchard bar: all orchards, then each orchard the tab holds.
    w->orchardBar_ = chipBar(root, "OrchardFilterGO", 315);
    Node* content = w->orchardBar_->content->node();
    auto* orchardGroup = content->addComponent<ui::ToggleGroup>();
    w->orchardAll_ = WordsUi::chip(content, "OrchardFilterToggleAll", L::get("Word/AllOrchards"), {230, kOrchardChipH});
    WordsUi::setSilently(w->orchardAll_, true);
    w->orchardAll_->setGroup(orchardGroup);
    w->orchardAll_->onValueChanged.add([self](bool on) {
        if (self) self->orchardToggled(WordBookRules::kAllOrchards, on);
    });
    // One chip is made for each of the 15 orchards up front; SetUpOrchardFilter later shows just
    // those the open tab holds. The index in orchardToggles_ is the orchard number.
    for (int o = 0; o < 15; ++o) {
        const std::string name = ObjectInSceenInfo::GetOrchardText(o, false, false);
        ui::Toggle* t = WordsUi::chip(content, "FilterOchardToggle_" + std::to_string(o), name,
                                      {o < 10 ? 200.0f : 230.0f, kOrchardChipH});
        t->setGroup(orchardGroup);
        t->onValueChanged.add([self, o](bool on) {
            if (self) self->orchardToggled(o, on);
        });
        w->orchardToggles_[size_t(o)] = t;
    }
    ui::Image* badge = ui::UiFactory::image(content, "Rect_WordCount", Color(0.93f, 0.33f, 0.36f), {96, 56});
    badge->cornerRadius = 28;
    // The badge sits on top of a chip, so it must not take the taps meant for that chip.
    badge->raycastTarget = false;
    w->countBadge_ = badge->node();
    w->countText_ = ui::UiFactory::label(badge->node(), "Text_WordCount", "0", 34, Color::white());
    w->countText_->rectTransform()->stretch();
    w->countText_->hAlign = ui::HAlign::Center;
    w->countText_->vAlign = ui::VAlign::Middle;
    w->countText_->raycastTarget = false;

    // The switches: the plot bar, and the covers of every row (on = shown).
    Node* switches = ui::UiFactory::node(root, "Switches");
    WordsUi::atTop(switches, 450, {kWidth - 80, 96});
    w->showPlotToggle_ = WordsUi::chip(switches, "showPlotToggle", L::get("Word/ByPlot"), {320, 90});
    ui::RectTransform::of(w->showPlotToggle_->node())->anchoredPosition = {-355, 0};
    w->englishToggle_ = WordsUi::chip(switches, "EnglishToggle", L::get("Learning/ShowEnglish"), {320, 90});
    ui::RectTransform::of(w->englishToggle_->node())->anchoredPosition = {0, 0};
    w->chineseToggle_ = WordsUi::chip(switches, "ChineseToggle", L::get("Learning/ShowMeaning"), {320, 90});
    ui::RectTransform::of(w->chineseToggle_->node())->anchoredPosition = {355, 0};
    WordsUi::setSilently(w->englishToggle_, true);
    WordsUi::setSilently(w->chineseToggle_, true);
    // Both switches share one handler; the captured flag tells setCovers which side of the rows to
    // cover or uncover.
    for (auto [t, english] : {std::pair{w->englishToggle_, true}, std::pair{w->chineseToggle_, false}})
        t->onValueChanged.add([self, english](bool on) {
            if (!self) return;
            click();
            self->setCovers(english, on);
        });
    w->showPlotToggle_->onValueChanged.add([self](bool on) {
        if (!self) return;
        click();
        // On: the plot bar shows (with all plots chosen); off: it hides.
        self->ShowPlotFilter(on, true);
        if (on) self->ChangeToAllPlotFilter();
        self->isShowToggle = on;
        // Runs for on and off alike with an empty plot set, so hiding the bar also lifts the plot
        // filter from the list instead of leaving it in force unseen.
        self->FilterData(self->currentOrchardFilterValue, {}, false);
    });

    // The plot bar, between the switches and the list when shown.
    ui::ScrollView* plots = chipBar(root, "PlotFilterGO", 585);
    w->plotBar_ = plots->node();
    w->plotContent_ = plots->content->node();
    w->plotAll_ = WordsUi::chip(w->plotContent_, "PlotFilterToggleAll", L::get("Word/AllPlots"), {200, kOrchardChipH});
    w->plotAll_->onValueChanged.add([self](bool on) {
        if (!self) return;
        // While "all plots" is on it can't be tapped off; it goes off only when a single plot is
        // chosen.
        self->plotAll_->interactable = !on;
        if (!on) return;
        click();
        // An empty set stands for all plots here and in the other calls to FilterData.
        self->FilterData(self->currentOrchardFilterValue, {}, false);
        self->ChangeToAllPlotFilter();
    });
    w->plotBar_->setActive(false);

    // The three lists, one per tab, in one rectangle.
    w->listRect_ = ui::UiFactory::node(root, "Rect_WordList");
    ui::RectTransform::of(w->listRect_)->stretch(0, 250, 0, TopNoPlotFilter);
    for (int t = 0; t < 3; ++t) {
        ui::RecyclingList* list =
            WordsUi::wordList(w->listRect_, "WordList_" + std::to_string(t), kWidth - 80, 40, 0, 40, 0);
        ui::RecyclingList::Source src;
        src.bind = [self, t](Node* row, int i) {
            if (!self) return;
            // The list is read from rules_ on each bind instead of being captured, so a row shows
            // the current filter result even after the list has been replaced.
            const WordRefs& words = *self->rules_.shown(t);
            // A row may be asked for an index the current list no longer has, or for an empty
            // entry; it is then left as it was.
            if (i < 0 || i >= int(words.size()) || !words[size_t(i)]) return;
            auto* item = row->getComponent<WordLilstItemScript>();
            // The row gets a bare pointer; ownership stays with the shared word list.
            item->SetItemData(words[size_t(i)].get(), i, 1);
            item->star()->SetFlag(1);
            item->onTap = [self](Data_EnglishContent& word) {
                if (self) self->ForDetailWindow(true, word.id);
            };
        };
        list->setSource(src);
        w->lists_[size_t(t)] = list;
    }
    Node* empty = WordsUi::emptySign(root, "Sign_Empty_GO", "words/EmptyBook", L::get("Word/MyWord_Empty"), 320, 120,
                                     {900, 160}, -150);
    WordsUi::atTop(empty, 1000, {900, 600});
    w->emptySign_ = empty;

    // Start, and its greyed copy while there is nothing to practise.
    ui::Button* start = ui::UiFactory::button(root, "StartButton", L::get("Word/StartChallenge"), {640, 140});
    auto* srt = ui::RectTransform::of(start->node());
    srt->setAnchors({0.5f, 0}, {0.5f, 0});
    srt->anchoredPosition = {0, 130};
    start->getComponent<ui::Image>()->cornerRadius = 70;
    w->startCG_ = start->node()->addComponent<ui::CanvasGroup>();
    start->onClick.add([self] {
        if (self) self->startChallenge();
    });
    w->startButton_ = start;
    // Sits in the same place and size as the start button; SetPlayButtonStatus shows one of the
    // two at a time.
    ui::Image* grey = ui::UiFactory::image(root, "StartButtonGreyGO", Color(0.8f, 0.79f, 0.75f), {640, 140});
    grey->cornerRadius = 70;
    auto* grt = grey->rectTransform();
    grt->setAnchors({0.5f, 0}, {0.5f, 0});
    grt->anchoredPosition = {0, 130};
    ui::Label* greyText = ui::UiFactory::label(grey->node(), "Text", L::get("Word/StartChallenge"), 44, Color::white());
    greyText->rectTransform()->stretch();
    greyText->hAlign = ui::HAlign::Center;
    greyText->vAlign = ui::VAlign::Middle;
    w->startGrey_ = grey->node();

    // The search panel over the lists, and its toggle in the title row.
    ui::Toggle* searchToggle = WordsUi::chip(root, "toggle_Search", "", {110, 110});
    WordsUi::atTop(searchToggle->node(), 60, {110, 110}, kWidth / 2 - 230);
    ui::Image* glass = ui::UiFactory::image(searchToggle->node(), "Icon", Color::white(), {80, 80});
    glass->setSprite("words/Search");
    glass->raycastTarget = false;
    w->search_ = WindowSearch::build(root, searchToggle, {w->englishToggle_->node(), w->chineseToggle_->node()});
    // Hands the search the same word object this window uses, or null when rules_ doesn't know the
    // id, so a change made to a shared word is seen on both sides.
    w->search_->shared = [self](int32_t id) -> WordRef {
        const WordRef* known = self ? self->rules_.find(id) : nullptr;
        return known ? *known : nullptr;
    };
    w->search_->onClose = [self] {
        // Stars set in the search show in the open tab straight away.
        if (self) self->OpenCheckedOrWrong(self->myWordType);
    };

    // Created after the other children of root. The tab handlers use fadeCover_ without a null
    // test, so it has to be set before a tab can be tapped.
    w->fadeCover_ = WordsUi::fadeCover(root, "FadeCoverImg");
    return root;
}

void WindowMyWordScript::awake() { me = this; }

void WindowMyWordScript::onDestroy() {
    // Clears the shared pointer only if it still names this window, so destroying an old window
    // doesn't cut off a newer one that has taken its place.
    if (me == this) me = nullptr;
}

// Loads the words and opens the first tab. The members set by build are used here without tests,
// so the component has to come from build.
void WindowMyWordScript::start() {
    DataBaseScript::WordMap dict;
    std::vector<Data_EnglishContent> total;
    std::array<std::vector<Data_EnglishContent>, 3> lists;
    DataBaseScript::SelectMyWordContent(dict, total, lists);
    WordRefs refs;
    refs.reserve(total.size());
    // Each word is moved into a shared object, which leaves the entries of total emptied; from
    // here on the words are to be read through rules_.
    for (auto& w : total) refs.push_back(std::make_shared<Data_EnglishContent>(std::move(w)));
    rules_.Load(std::move(refs));
    // Every list gets its row count at once, including those of the tabs not yet opened.
    for (int t = 0; t < 3; ++t) lists_[size_t(t)]->setCount(int(rules_.shown(t)->size()));
    myWordType = -1;
    OpenCheckedOrWrong(0);
}

// Switches to a tab and brings back the orchard and plots chosen there earlier. The order matters:
// the calls below read myWordType, and SetUpPlotFilter fills currentPlotFilterValue before
// FilterData uses it.
void WindowMyWordScript::OpenCheckedOrWrong(int tab) {
    myWordType = tab;
    const bool rebuilt = rules_.Open(tab);
    if (rebuilt && tab != 0) lists_[size_t(tab)]->refreshVisible();
    WordsUi::setSilently(tabButtons_[size_t(tab)], true);
    SetUpOrchardFilter();
    SetUpPlotFilter(rules_.chosenOrchard(tab), true);
    FilterData(rules_.chosenOrchard(tab), currentPlotFilterValue, false);
    for (int t = 0; t < 3; ++t) lists_[size_t(t)]->node()->setActive(t == tab);
    emptySign_->setActive(false);
    const int n = int(rules_.shown(tab)->size());
    // An empty tab shows the sign in place of its filters and list. isShowToggle is left alone, so
    // the plot bar returns when a tab with words is opened.
    if (n == 0) {
        orchardBar_->node()->setActive(false);
        emptySign_->setActive(true);
        lists_[size_t(tab)]->node()->setActive(false);
        ShowPlotFilter(false, false);
    } else if (isShowToggle) {
        ShowPlotFilter(true, false);
    }
    SetUpNumber();
    // Runs once per tab, on its first opening.
    if (!isBearCall_[size_t(tab)]) {
        isBearCall_[size_t(tab)] = true;
        lists_[size_t(tab)]->jumpTo(0);
        lists_[size_t(tab)]->resetSizes();
    }
}

// Turns an orchard number into its chip; numbers outside 0 to 14, other than the one for all
// orchards, give null, which the callers test for.
ui::Toggle* WindowMyWordScript::orchardToggle(int orchard) const {
    if (orchard == WordBookRules::kAllOrchards) return orchardAll_;
    return orchard >= 0 && orchard < 15 ? orchardToggles_[size_t(orchard)] : nullptr;
}

// Shows the chips of the orchards the open tab holds and marks the remembered one. If the tab
// holds none, the bar is hidden and the rest is skipped.
void WindowMyWordScript::SetUpOrchardFilter() {
    const auto& set = rules_.orchards(myWordType);
    if (set.empty()) {
        orchardBar_->node()->setActive(false);
        return;
    }
    orchardBar_->node()->setActive(true);
    for (int o = 0; o < 15; ++o) orchardToggles_[size_t(o)]->node()->setActive(set.count(o) > 0);
    // Must come after the chips are shown or hidden and before the scroll position is worked out,
    // since both the chip positions and the content width come from it.
    layChips(orchardBar_->content->node());
    const int chosen = rules_.chosenOrchard(myWordType);
    if (chosen != currentOrchardFilterValue) {
        // One group: switching the chosen one on switches the previous off.
        if (ui::Toggle* next = orchardToggle(chosen)) WordsUi::setSilently(next, true);
        currentOrchardFilterValue = chosen;
    }
    placeBadge();
    // The chosen chip comes into the middle of the bar.
    ui::Toggle* t = orchardToggle(chosen);
    if (!t) return;
    const float barW = ui::RectTransform::of(orchardBar_->node())->sizeDelta.x;
    const float contentW = orchardBar_->content->sizeDelta.x;
    const float x = ui::RectTransform::of(t->node())->anchoredPosition.x + ui::RectTransform::of(t->node())->sizeDelta.x / 2;
    // In a bar 1045 wide with content 2000 wide, a chip centred at 600 gives 522.5 - 600 = -77.5.
    // The clamp to between -955 and 0 keeps either end from being pulled inside the bar; content
    // narrower than the bar stays at 0.
    const float target = std::clamp(barW / 2 - x, std::min(0.0f, barW - contentW), 0.0f);
    // Movement left over from a drag would otherwise carry the bar away from the position set
    // next.
    orchardBar_->stopMovement();
    orchardBar_->content->anchoredPosition.x = target;
}

void WindowMyWordScript::placeBadge() {
    ui::Toggle* t = orchardToggle(currentOrchardFilterValue);
    if (!t || !countBadge_) return;
    // As a child of the chip, the badge scrolls along with it.
    countBadge_->setParent(t->node());
    auto* rt = ui::RectTransform::of(countBadge_);
    const auto* trt = ui::RectTransform::of(t->node());
    const float w = trt->sizeDelta.x;
    // Inside the chip's corner that faces the middle of the bar.
    const float barMid = ui::RectTransform::of(orchardBar_->node())->worldCenter().x;
    const bool right = trt->worldCenter().x > barMid;
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // On a chip 230 by 96, the badge centre is 63 to the right of the chip's middle, or 63 to the
    // left if the chip lies right of the bar's middle, and 40 above it.
    rt->anchoredPosition = {right ? 12 - w / 2 + 40 : w / 2 - 12 - 40, trt->sizeDelta.y / 2 - 8};
}

// Acts on a newly chosen orchard. The off event of the chip being left is ignored, and
// currentOrchardFilterValue is updated before placeBadge, which reads it.
void WindowMyWordScript::orchardToggled(int orchard, bool on) {
    if (!on || orchard == currentOrchardFilterValue) return;
    click();
    currentOrchardFilterValue = orchard;
    SetUpPlotFilter(orchard, false);
    // A new orchard starts with all its plots, so the plot choice made under the previous one
    // isn't carried over.
    FilterData(orchard, {}, true);
    placeBadge();
}

// Rebuilds the plot chips for an orchard. With restore the tab's remembered plots are marked
// again; without it they are forgotten. It doesn't filter the list, so the caller has to run
// FilterData afterwards.
void WindowMyWordScript::SetUpPlotFilter(int orchard, bool restore) {
    for (auto it = plotToggles_.rbegin(); it != plotToggles_.rend(); ++it) Node::destroy((*it)->node());
    plotToggles_.clear();
    // Destroyed chips leave at the frame's end; they must not take space now.
    for (size_t i = 0; i < plotContent_->childCount(); ++i)
        if (plotContent_->child(i) != plotAll_->node()) plotContent_->child(i)->setActive(false);
    currentPlotFilterValue.clear();
    // This is a reference into rules_, so clearing or changing it alters what the tab remembers.
    std::set<int>& chosen = rules_.chosenPlots(myWordType);
    if (restore) {
        currentPlotFilterValue = chosen;
        if (currentPlotFilterValue.empty()) ChangeToAllPlotFilter();
        else {
            WordsUi::setSilently(plotAll_, false);
            plotAll_->interactable = true;
        }
    } else {
        chosen.clear();
    }
    plotOrchard_ = orchard;
    // Plots are offered only within a single orchard; for all orchards the bar holds just the "all
    // plots" chip.
    if (orchard == WordBookRules::kAllOrchards) {
        ChangeToAllPlotFilter();
        layChips(plotContent_);
        return;
    }
    Handle<WindowMyWordScript> self(this);
    for (int p : rules_.plots(myWordType, orchard)) {
        // Plots count from 0 but are labelled from 1: plot 0 shows as "1", while the callback
        // still passes 0.
        ui::Toggle* t = WordsUi::chip(plotContent_, "FilterPlotToggle_" + std::to_string(p + 1), std::to_string(p + 1),
                                      {110, kOrchardChipH});
        WordsUi::setSilently(t, chosen.count(p) > 0);
        t->onValueChanged.add([self, p](bool on) {
            if (self) self->plotToggled(p, on);
        });
        plotToggles_.push_back(t);
    }
    layChips(plotContent_);
    if (!restore) ChangeToAllPlotFilter();
}

// Marks "all plots" and clears the single choices. It changes only the chips and
// currentPlotFilterValue; filtering the list and clearing the plots remembered in rules_ are left
// to the callers.
void WindowMyWordScript::ChangeToAllPlotFilter() {
    WordsUi::setSilently(plotAll_, true);
    plotAll_->interactable = false;
    currentPlotFilterValue.clear();
    for (ui::Toggle* t : plotToggles_)
        if (t->isOn()) {
            WordsUi::setSilently(t, false);
        }
}

// Several plots can be on together. Each tap changes both the current set and the set rules_
// remembers for the tab, so the choice is still there when the tab is opened again.
void WindowMyWordScript::plotToggled(int plot, bool on) {
    click();
    std::set<int>& chosen = rules_.chosenPlots(myWordType);
    if (on) {
        currentPlotFilterValue.insert(plot);
        chosen.insert(plot);
        WordsUi::setSilently(plotAll_, false);
        // The silent switch above is done without the chip's own handler, so the chip is made
        // tappable again by hand.
        plotAll_->interactable = true;
    } else {
        currentPlotFilterValue.erase(plot);
        chosen.erase(plot);
        // Taking away the last plot falls back to all: with only plot 2 chosen, tapping it off
        // leaves an empty set and "all plots" lights up.
        if (currentPlotFilterValue.empty()) ChangeToAllPlotFilter();
    }
    FilterData(plotOrchard_, currentPlotFilterValue, false);
}

void WindowMyWordScript::ShowPlotFilter(bool show, bool animate) {
    auto* listRt = ui::RectTransform::of(listRect_);
    const float top = show ? TopPlotFilter : TopNoPlotFilter;
    // The list's top edge is its offset from the window's top.
    if (animate) {
        // The bar is switched on even when it is about to be hidden, so it stays visible while the
        // list slides; the completion step then turns it off.
        plotBar_->setActive(true);
        Handle<WindowMyWordScript> self(this);
        const float from = -listRt->offsetMax().y;
        (void)from;
        tween(engine::TweenManager::get().to([listRt] { return -listRt->offsetMax().y; },
                                             [listRt](float v) { listRt->setOffsetMax({listRt->offsetMax().x, -v}); },
                                             top, 0.2f))
            .setEase(engine::Ease::OutQuad)
            .onComplete([self, show] {
                if (self && !show) self->plotBar_->setActive(false);
            });
    } else {
        listRt->setOffsetMax({listRt->offsetMax().x, -top});
        plotBar_->setActive(show);
    }
}

// The one place where a filter choice reaches the list. The rules have to run first, because the
// row count, the visible rows and the badge number are all taken from their result.
void WindowMyWordScript::FilterData(int orchard, const std::set<int>& plots, bool byToggle) {
    rules_.FilterData(myWordType, orchard, plots);
    if (byToggle) currentOrchardFilterValue = orchard;
    ui::RecyclingList* list = lists_[size_t(myWordType)];
    list->setCount(int(rules_.shown(myWordType)->size()));
    // The old scroll position belongs to the previous set of words, so the list goes back to its
    // first row.
    list->jumpTo(0);
    list->resetSizes();
    list->refreshVisible();
    SetUpNumber();
}

void WindowMyWordScript::SetUpNumber() {
    const int n = rules_.Count(myWordType);
    countText_->setText(Utilities::FormatQuantity(n));
    // With no words left after filtering there is nothing to practise, so the start button follows
    // the count.
    SetPlayButtonStatus(n > 0);
}

void WindowMyWordScript::SetPlayButtonStatus(bool enabled) {
    startButton_->interactable = enabled;
    startCG_->alpha = enabled ? 1 : 0.25f;
    startButton_->node()->setActive(enabled);
    startGrey_->setActive(!enabled);
}

// Marks the results of all tabs as out of date. The count is redone at once only for tab 0; the
// other tabs get theirs when they are next filtered or opened.
void WindowMyWordScript::SetDirtyWithRefresh(bool refresh) {
    rules_.SetAllDirty();
    if (myWordType == 0) SetUpNumber();
    if (refresh) lists_[size_t(myWordType)]->refreshVisible();
}

void WindowMyWordScript::Adopt(const WordRef& word) { rules_.Adopt(word); }

// Opens the word detail on the tab's current list at the given word. On closing, the callback
// calls this method again with false, which marks the tabs dirty and redraws the visible rows, as
// the words may have changed in the detail.
void WindowMyWordScript::ForDetailWindow(bool isOpen, int32_t startId) {
    if (!isOpen) {
        SetDirtyWithRefresh(true);
        return;
    }
    Handle<WindowMyWordScript> self(this);
    WordsService::get().openWordDetail(rules_.shown(myWordType), startId, 1, [self] {
        if (self) self->ForDetailWindow(false);
    });
}

void WindowMyWordScript::startChallenge() {
    click();
    // The questions and their number are stored before the challenge panel is opened, so they are
    // ready as soon as it starts.
    challenge_questionList = rules_.ChallengeList(myWordType);
    challenge_number = int(challenge_questionList.size());
    HubService::get().openRight("challenge");
}

// Sets the flag on every word in rules_, not just those shown, so the switch holds across tabs and
// filters. The flags mean covered, hence the negation: uncovered = true stores false.
void WindowMyWordScript::setCovers(bool english, bool uncovered) {
    for (const auto& w : rules_.total()) (english ? w->english_cover_status : w->chinese_cover_status) = !uncovered;
    // The hidden lists are refreshed too, since their rows show the same words.
    for (auto* l : lists_) l->refreshVisible();
}

// Adds up the rows created by all three lists, hidden ones included; this counts row objects, not
// words.
int WindowMyWordScript::rowObjects() const {
    int n = 0;
    for (auto* l : lists_) n += l->createdRowCount();
    return n;
}
