/*
 * Builds and drives a window that lists one orchard's words in two groupings, by plot and by
 * letter, with one list shown at a time. On start, SelectContents loads the records and fills both
 * groupings and their row counters, from which the list lengths and slider ranges are then set.
 * Rows are bound on demand: the tree turns a flat row index into a group and a position within it.
 * Scrolling and slider drive each other, through lateUpdate one way and JumpToGroup the other. In
 * the paired arrays, index 0 is the plot order and index 1 the letter order.
 */
#include "app/words/WindowWordListScript.h"

#include <cmath>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/effects/FadeCover.h"
#include "app/ui/FullWindowScript.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;
using L = engine::Localization;

namespace {
constexpr float kWidth = 1125;  // the hub canvas of a phone
constexpr float kListTop = 560;
// Both the template key and the node name that headerRow gives its row. UpdateStickeyHeadPos
// compares row names with it to tell headers from words, so the two uses must stay the same.
constexpr const char* kHeaderTemplate = "Title";

using WordsUi::click;

// A group's header row.
Node* headerRow(Node* parent, float width) {
    // The image is 10 units lower than the height reported for a header row, which leaves a gap
    // between it and its neighbours.
    ui::Image* bg = ui::UiFactory::image(parent, kHeaderTemplate, Color(0.86f, 0.93f, 0.8f),
                                         {width, WindowWordListScript::kHeaderHeight - 10});
    bg->cornerRadius = 24;
    bg->raycastTarget = false;
    ui::Label* t = ui::UiFactory::label(bg->node(), "Text", "", 48, Color(0.2f, 0.38f, 0.18f));
    t->rectTransform()->stretch(40, 0, 40, 0);
    t->vAlign = ui::VAlign::Middle;
    t->bold = true;
    t->raycastTarget = false;
    return bg->node();
}

void setText(Node* header, const std::string& text) {
    if (Node* t = header->find("Text")) t->getComponent<ui::Label>()->setText(text);
}
}  // namespace

Node* WindowWordListScript::build(Node* parent) {
    Node* root = Node::create("wordlist", parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::UiFactory::image(root, "Background", WordsUi::kPaper)->rectTransform()->stretch();
    auto* w = root->addComponent<WindowWordListScript>();
    auto* full = root->addComponent<FullWindowScript>();
    w->title_ = WordsUi::topLabel(root, "TitleText", "", 64, WordsUi::kInk, 60, {860, 110});
    w->title_->bold = true;
    ui::Button* close = WordsUi::iconButton(root, "Close_Button", "words/Close", 110);
    WordsUi::atTop(close->node(), 60, {110, 110}, -kWidth / 2 + 100);
    full->closeButton = close;
    Handle<WindowWordListScript> self(w);

    Node* order = ui::UiFactory::node(root, "Order");
    WordsUi::atTop(order, 200, {kWidth - 80, 100});
    auto* group = order->addComponent<ui::ToggleGroup>();
    w->orderToggle_ = WordsUi::chip(order, "orderToggle", L::get("Word/Order_ByPlot"), {240, 96});
    ui::RectTransform::of(w->orderToggle_->node())->anchoredPosition = {-395, 0};
    ui::Toggle* az = WordsUi::chip(order, "orderToggleAZ", L::get("Word/Order_AZ"), {240, 96});
    ui::RectTransform::of(az->node())->anchoredPosition = {-145, 0};
    // Switched on silently and before the listener is added, so building the window does not start
    // a fade or a list switch.
    WordsUi::setSilently(w->orderToggle_, true);
    w->orderToggle_->setGroup(group);
    az->setGroup(group);
    // The A-Z chip needs no listener of its own: choosing it turns this toggle off through the
    // group, and byPlot then arrives as false.
    w->orderToggle_->onValueChanged.add([self](bool byPlot) {
        if (!self) return;
        click();
        self->fadeCover_->FadeDo([self, byPlot] {
            if (self) self->SwitchWordList(byPlot, true);
        });
    });
    w->englishToggle_ = WordsUi::chip(order, "englishToggle", L::get("Learning/ShowEnglish"), {240, 96});
    ui::RectTransform::of(w->englishToggle_->node())->anchoredPosition = {145, 0};
    w->chineseToggle_ = WordsUi::chip(order, "chineseToggle", L::get("Learning/ShowMeaning"), {240, 96});
    ui::RectTransform::of(w->chineseToggle_->node())->anchoredPosition = {395, 0};
    // On means uncovered, so both chips start on. The flag captured with each tells setCovers
    // which side of the word it controls.
    for (auto [t, english] : {std::pair{w->englishToggle_, true}, std::pair{w->chineseToggle_, false}}) {
        WordsUi::setSilently(t, true);
        t->onValueChanged.add([self, english](bool on) {
            if (!self) return;
            click();
            self->setCovers(english, on);
        });
    }

    for (int k = 0; k < 2; ++k) {
        const bool plot = k == 0;
        ui::Slider* slider = ui::UiFactory::slider(root, plot ? "slider_19" : "slider_AZ", {kWidth - 120, 56});
        WordsUi::atTop(slider->node(), 340, {kWidth - 120, 56});
        // The slider moves continuously while groups are whole numbers: a value of 3.7 jumps to
        // group 3.
        slider->onValueChanged.add([self, plot](float v) {
            if (self) self->JumpToGroup(plot, int(std::floor(v)));
        });
        w->sliders_[size_t(k)] = slider;
        ui::RecyclingList* list =
            WordsUi::wordList(root, plot ? "WordList_19" : "WordList_AZ", kWidth - 80, 40, 40, 40, kListTop);
        list->addTemplate(kHeaderTemplate, [](Node* p) { return headerRow(p, kWidth - 80); });
        ui::RecyclingList::Source src;
        // A position below zero marks the group's header row. An index the tree cannot place falls
        // back to the word template.
        src.templateFor = [self, plot](int i) -> std::string {
            int g = 0, pos = 0;
            if (!self || !self->tree(plot).Locate(i, g, pos)) return WordLilstItemScript::kTemplate;
            return pos < 0 ? kHeaderTemplate : WordLilstItemScript::kTemplate;
        };
        // Has to tell header from word exactly as templateFor does, or a row would be laid out
        // with the height of the other kind.
        src.heightFor = [self, plot](int i) {
            int g = 0, pos = 0;
            const bool header = self && self->tree(plot).Locate(i, g, pos) && pos < 0;
            return header ? kHeaderHeight : WordLilstItemScript::kHeight;
        };
        src.bind = [self, plot](Node* row, int i) {
            if (self) self->bindRow(plot, row, i);
        };
        list->setSource(src);
        w->lists_[size_t(k)] = list;
        // The pinned header: a header row over the top of the list.
        Node* head = headerRow(list->node(), kWidth - 80);
        head->setName(plot ? "mStickeyHeadItem_19" : "mStickeyHeadItem_AZ");
        auto* hrt = ui::RectTransform::of(head);
        // Hung from the top edge of the list's own node, not from the scrolled content, so it
        // stays put while the rows move under it. UpdateStickeyHeadPos shifts it from there.
        hrt->setAnchors({0.5f, 1}, {0.5f, 1});
        hrt->pivot = {0.5f, 1};
        hrt->anchoredPosition = {0, 0};
        head->setActive(false);
        w->headers_[size_t(k)] = head;
    }
    w->fadeCover_ = WordsUi::fadeCover(root, "FadeCoverImg");
    return root;
}

void WindowWordListScript::awake() { me = this; }

void WindowWordListScript::onDestroy() {
    if (me == this) me = nullptr;
}

// The contents have to be loaded first, because the row counts and slider ranges below are taken
// from the trees that SelectContents fills.
void WindowWordListScript::start() {
    // A negative orchard id falls back to orchard 0. SelectContents applies the same rule, so the
    // title and the words belong together.
    const int orchard = Data_Plot::orchard_id < 0 ? 0 : Data_Plot::orchard_id;
    title_->setText(ObjectInSceenInfo::GetOrchardText(orchard, false, false) + " " +
                    L::get("ObjectInScene/總表"));
    SelectContents();
    for (int k = 0; k < 2; ++k) {
        const bool plot = k == 0;
        lists_[size_t(k)]->setCount(tree(plot).TotalItemAndChildCount());
        lists_[size_t(k)]->jumpTo(0);
        sliders_[size_t(k)]->minValue = 0;
        // The last group's index: 12 groups give a range of 0 to 11. The lower bound keeps an
        // empty tree at 0 instead of -1.
        sliders_[size_t(k)]->maxValue = float(std::max(0, tree(plot).TreeViewItemCount() - 1));
        sliders_[size_t(k)]->setValueWithoutNotify(0);
    }
    SwitchWordList(true, false);
}

bool WindowWordListScript::byPlot() const { return orderToggle_->isOn(); }

// Loads the records into dataDict first, as both groupings only point at them. A word is thus one
// shared record in both lists, and a cover set in one order also holds in the other.
void WindowWordListScript::SelectContents() {
    const int orchard = Data_Plot::orchard_id < 0 ? 0 : Data_Plot::orchard_id;
    const auto [first, last] = Data_Plot::EnglishContentRange(orchard);
    DataBaseScript::WordMap words;
    DataBaseScript::SelectEnglishContentDict(first, last, words);
    dataDict.clear();
    for (auto& [id, rec] : words) dataDict[id] = std::make_shared<Data_EnglishContent>(std::move(rec));
    // Splits a comma-separated id list and adds the records found. Empty pieces, pieces that are
    // not wholly a number and ids missing from dataDict are passed over: "12,,x7,30" adds at most
    // 12 and 30.
    auto fill = [this](TreeViewItemData& g, const std::string& ids) {
        size_t at = 0;
        while (at <= ids.size()) {
            // Without a further comma the piece runs to the end of the text, and the step past it
            // then ends the loop.
            const size_t comma = std::min(ids.find(',', at), ids.size());
            const std::string one = ids.substr(at, comma - at);
            at = comma + 1;
            char* end = nullptr;
            const long id = std::strtol(one.c_str(), &end, 10);
            if (one.empty() || *end) continue;
            auto it = dataDict.find(int32_t(id));
            if (it != dataDict.end()) g.AddChild(it->second);
        }
    };
    OrderedDict<int, std::string> by19;
    DataBaseScript::Select_19_Content(first, last, by19);
    mItemDataList_19.clear();
    mTreeItemCountMgr_19.Clear();
    // Walking the numbers 0 to 99 puts the groups in numeric order whatever order the query gave.
    // A plot without an entry makes no group, and the name shows one more than the key, so key 0
    // reads as 1.
    for (int p = 0; p < 100; ++p) {
        const std::string* ids = by19.find(p);
        if (!ids) continue;
        TreeViewItemData g;
        g.mName = ObjectInSceenInfo::GetLanguage("地塊") + std::to_string(p + 1);
        fill(g, *ids);
        mItemDataList_19.push_back(std::move(g));
    }
    // Counted after filling, so dropped ids take no row, and in the order of the group list, so
    // that a group index from Locate also fits groups().
    for (const auto& g : mItemDataList_19) mTreeItemCountMgr_19.AddTreeItem(g.ChildCount(), true);
    OrderedDict<std::string, std::string> byAz;
    DataBaseScript::Select_AZ_Content(first, last, byAz);
    mItemDataList_AZ.clear();
    mTreeItemCountMgr_AZ.Clear();
    for (const auto& [letter, ids] : byAz) {
        TreeViewItemData g;
        g.mName = letter;
        fill(g, ids);
        mItemDataList_AZ.push_back(std::move(g));
    }
    for (const auto& g : mItemDataList_AZ) mTreeItemCountMgr_AZ.AddTreeItem(g.ChildCount(), true);
}

void WindowWordListScript::bindRow(bool plot, Node* row, int index) {
    int g = 0, pos = 0;
    if (!tree(plot).Locate(index, g, pos)) return;
    const TreeViewItemData& group = groups(plot)[size_t(g)];
    if (pos < 0) {
        setText(row, group.mName);
        return;
    }
    WordRef w = group.GetChild(pos);
    auto* item = row->getComponent<WordLilstItemScript>();
    if (!w || !item) return;
    item->SetItemData(w.get(), tree(plot).UniqueIndex(g, pos), 3);
    Handle<WindowWordListScript> self(this);
    // Set again at each bind because rows are reused. The tapped word comes in as the argument, so
    // no index or record has to be captured.
    item->onTap = [self](Data_EnglishContent& word) {
        if (self) self->ForDetailWindow(true, word.id);
    };
}

// A refresh matters when changing order: setCovers rebinds only the list in use, so the rows of
// the other one may still show old covers.
void WindowWordListScript::SwitchWordList(bool plot, bool refresh) {
    for (int k = 0; k < 2; ++k) {
        const bool on = (k == 0) == plot;
        lists_[size_t(k)]->node()->setActive(on);
        sliders_[size_t(k)]->node()->setActive(on);
    }
    if (refresh) list(plot)->refreshVisible();
}

// Rebuilds the rows at once, since the pinned header is placed from the visible rows straight
// afterwards. Passing true keeps that call from writing the slider the learner is dragging.
void WindowWordListScript::JumpToGroup(bool plot, int group) {
    if (group < 0 || group >= tree(plot).TreeViewItemCount()) return;
    list(plot)->jumpTo(tree(plot).FirstRow(group));
    list(plot)->rebuildNow();
    UpdateStickeyHeadPos(plot, true);
}

// Describes the visible rows to PinnedHeaderRule and applies its answer: whether the pinned header
// shows, for which group, at what height, and whether the slider should follow.
void WindowWordListScript::UpdateStickeyHeadPos(bool plot, bool fromSlider) {
    ui::RecyclingList* l = list(plot);
    Node* head = pinnedHeader(plot);
    auto* sv = l->node()->getComponent<ui::ScrollView>();
    if (!sv || !sv->content) return;
    const float contentY = sv->content->anchoredPosition.y;
    std::vector<PinnedHeaderRule::Row> rows;
    for (int i : l->visibleRows()) {
        const bool header = l->rowFor(i) && l->rowFor(i)->name() == kHeaderTemplate;
        // The second value is the row's offset from the top edge of the list: with the content at
        // 900, a row top of 850 gives 50 and one of 1000 gives -100.
        rows.push_back({i, contentY - l->rowTop(i), header ? kHeaderHeight : WordLilstItemScript::kHeight, 0});
    }
    const auto r = PinnedHeaderRule::Place(rows, tree(plot), kHeaderHeight);
    const size_t k = plot ? 0 : 1;
    // Set without notifying, because a notification would call JumpToGroup and pull the list to
    // the start of the group in the middle of a scroll.
    if (r.follow && !fromSlider && r.group >= 0) slider(plot)->setValueWithoutNotify(float(r.group));
    head->setActive(r.shown);
    if (!r.shown) return;
    // The text is written only when the group changes, as this runs every frame. The stored -1
    // makes the first group count as a change.
    if (headerGroup_[k] != r.group) {
        headerGroup_[k] = r.group;
        setText(head, groups(plot)[size_t(r.group)].mName);
    }
    ui::RectTransform::of(head)->anchoredPosition = {0, r.y};
}

void WindowWordListScript::lateUpdate() {
    const bool plot = byPlot();
    // The order toggle flips at once but the lists are swapped inside the fade, so the chosen list
    // can still be inactive for a while.
    if (list(plot)->node()->activeInHierarchy()) UpdateStickeyHeadPos(plot, false);
}

// Opening flattens the groups in their on-screen order into a new list and hands it to the detail.
// The callback comes back here with false, which rebinds the rows to show what changed in the
// shared records.
void WindowWordListScript::ForDetailWindow(bool isOpen, int32_t startId) {
    data_list = std::make_shared<WordRefs>();
    if (!isOpen) {
        list(byPlot())->refreshVisible();
        return;
    }
    for (const auto& g : groups(byPlot()))
        for (const auto& w : g.mChildItemDataList) data_list->push_back(w);
    Handle<WindowWordListScript> self(this);
    WordsService::get().openWordDetail(data_list, startId, 3, [self] {
        if (self) self->ForDetailWindow(false);
    });
}

void WindowWordListScript::setCovers(bool english, bool uncovered) {
    // The fields store covered while the argument says uncovered, hence the negation. Writing
    // through dataDict reaches the words of both orders.
    for (auto& [id, w] : dataDict) (english ? w->english_cover_status : w->chinese_cover_status) = !uncovered;
    list(byPlot())->refreshVisible();
}
