/*
 * Builds the map window in code and fills it from the stored plot counts. build() makes one card
 * per orchard in kListOrder and keeps pointers to its changing parts in `entries`; onEnable() then
 * calls Reset(), which reads the counts into plotStatusDict and runs fill() on each card. Card
 * buttons carry their orchard number into Go(), OpenSampleWords() or OpenReset(), which hand over
 * to the hub or the reset controller. The sample-words texts live in run state, where they are
 * written before the popup is asked for and read back through the static getters.
 */
#include "app/orchard/WindowMapScript.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/RunState.h"
#include "app/core/Utilities.h"
#include "app/orchard/OrchardMapRules.h"
#include "app/orchard/OrchardResetController.h"
#include "app/orchard/PlotScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
using engine::Localization;
namespace ui = engine::ui;

namespace {

const Color kPaper{0.98f, 0.97f, 0.93f};
const Color kCard{1, 1, 1};
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kMuted{0.47f, 0.50f, 0.47f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kTrack{0.90f, 0.89f, 0.85f};
// Evergreen, green and dry, the plots' own colours.
const Color kBarColours[3] = {{0.33f, 0.62f, 0.88f}, {0.38f, 0.74f, 0.36f}, {0.95f, 0.78f, 0.30f}};
const Color kHighlight{1.0f, 0.96f, 0.80f};

constexpr float kWidth = 1125;
// Cards repeat every 330 + 24 = 354 units, a step shared by the card positions, the content height
// and the scroll target in start(). Change the height or gap here and the three stay in agreement.
constexpr float kEntryH = 330, kGap = 24, kListTop = 320, kListBottom = 260;
constexpr float kBarW = 560, kBarH = 26;
constexpr float kScrollDelay = 0.125f;
constexpr float kScrollMax = 4090;

struct Texts {
    std::string title, left, right;
};
// Held as a service in the run state and not in the window, so the static getters work without a
// WindowMapScript instance.
struct MapState : engine::Service {
    Texts texts;
};
Texts& texts() { return runState<MapState>().texts; }

// `pos` is measured from the parent's top left corner to the label's own, so a negative y moves it
// down. The text starts empty and is set later by fill() or the caller.
ui::Label* textAt(Node* parent, const char* name, float size, Color c, engine::Vec2 pos, engine::Vec2 box,
                  ui::HAlign h = ui::HAlign::Left) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, c);
    l->hAlign = h;
    l->vAlign = ui::VAlign::Middle;
    l->wordWrap = false;
    auto* rt = l->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = pos;
    rt->sizeDelta = box;
    return l;
}

// A chip is 150 wide, so the two on a card, at x 200 and 365, leave a gap of 15 between them. It
// starts without text; setTag() finds its label by the child name "Text", so that name must stay
// the same in both.
Node* tag(Node* parent, const char* name, float x, Color c) {
    ui::Image* chip = ui::UiFactory::image(parent, name, c, {150, 56});
    chip->cornerRadius = 28;
    auto* rt = chip->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {x, -150};
    ui::Label* l = ui::UiFactory::label(chip->node(), "Text", "", 32, Color::white());
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->rectTransform()->stretch();
    return chip->node();
}

// An empty text hides the whole chip, not just its words, so no blank coloured pill is left on the
// card.
void setTag(Node* holder, const std::string& text) {
    holder->setActive(!text.empty());
    if (auto* l = holder->find("Text") ? holder->find("Text")->getComponent<ui::Label>() : nullptr) l->setText(text);
}

// `pos` is measured from the parent's top right corner, so negative values move the button inwards
// and down.
ui::Button* smallButton(Node* parent, const char* name, const char* term, engine::Vec2 pos, Color c) {
    ui::Button* b = ui::UiFactory::button(parent, name, Localization::get(term), {240, 100}, c);
    auto* rt = ui::RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = pos;
    return b;
}

// The reset's round icon left of the sample words; `enabled` false is its greyed copy.
ui::Image* resetIcon(Node* parent, const char* name, bool enabled) {
    ui::Image* icon = ui::UiFactory::image(parent, name, Color::white(), {96, 96});
    icon->setSprite(enabled ? "orchard/reset" : "orchard/reset_disabled");
    icon->preserveAspect = true;
    // Only the enabled icon takes touches; the greyed copy is a plain picture and gets no button.
    icon->raycastTarget = enabled;
    auto* rt = icon->rectTransform();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {-300, -32};
    return icon;
}

}  // namespace

// These return references into the run state, so what OpenSampleWords() stores is what a later
// reader gets, and writing through them changes it too.
std::string& WindowMapScript::titleString() { return texts().title; }
std::string& WindowMapScript::leftString() { return texts().left; }
std::string& WindowMapScript::rightString() { return texts().right; }

Node* WindowMapScript::build(Node* parent) {
    Node* root = Node::create("map", parent);
    // Inactive while it is being built, so the cards are in place before the window is first shown
    // and onEnable() fills them.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::UiFactory::image(root, "Background", kPaper)->rectTransform()->stretch();
    ui::Label* title = ui::UiFactory::label(root, "Title", Localization::get("UI/Window_map"), 72, kInk);
    title->bold = true;
    title->hAlign = ui::HAlign::Center;
    auto* trt = title->rectTransform();
    trt->anchorMin = {0, 1};
    trt->anchorMax = {1, 1};
    trt->pivot = {0.5f, 1};
    trt->anchoredPosition = {0, -180};
    // The anchors span the full width, so -120 leaves a margin of 60 on each side.
    trt->sizeDelta = {-120, 110};

    auto* map = root->addComponent<WindowMapScript>();
    map->scroll = ui::UiFactory::scrollView(root, "Scroll", {kWidth, 100});
    ui::RectTransform::of(map->scroll->node())->stretch(0, kListBottom, 0, kListTop);
    map->scroll->movement = ui::ScrollView::Movement::Clamped;
    Node* content = map->scroll->content->node();
    // The height counts kOrchards while the loop below makes a card for each item of kListOrder;
    // the two must agree, or the list ends too early or in empty space.
    map->scroll->content->sizeDelta.y = OrchardMapRules::kOrchards * (kEntryH + kGap);

    for (size_t i = 0; i < OrchardMapRules::kListOrder.size(); ++i) {
        Entry e;
        e.orchard = OrchardMapRules::kListOrder[i];
        const std::string id = std::to_string(e.orchard);
        ui::Image* card = ui::UiFactory::image(content, "Item_" + id, kCard);
        card->cornerRadius = 36;
        auto* crt = card->rectTransform();
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {-70, kEntryH};
        // Cards hang from the top of the content: the first at 0, the second at -354, the third at
        // -708. The place follows the list order, not the orchard number.
        crt->anchoredPosition = {0, -(kEntryH + kGap) * static_cast<float>(i)};
        e.node = card->node();
        ui::Image* active = ui::UiFactory::image(e.node, "ActiveGO", kHighlight);
        active->cornerRadius = 36;
        active->raycastTarget = false;
        active->rectTransform()->stretch();
        e.active = active->node();
        ui::Image* fruit = ui::UiFactory::image(e.node, "Image_Fruit", Color::white(), {150, 150});
        fruit->setSprite(PlotScript::fruitSprite(e.orchard));
        fruit->preserveAspect = true;
        auto* frt = fruit->rectTransform();
        frt->anchorMin = frt->anchorMax = {0, 1};
        frt->pivot = {0, 1};
        frt->anchoredPosition = {30, -30};
        e.title = textAt(e.node, "Text_Orchard", 52, kInk, {200, -30}, {450, 70});
        e.title->bold = true;
        e.wordNum = textAt(e.node, "Text_WordNum", 36, kMuted, {200, -95}, {520, 50});
        e.tag1 = tag(e.node, "GO_tag1", 200, kLeaf);
        e.tag2 = tag(e.node, "GO_tag2", 365, Color(0.55f, 0.45f, 0.75f));
        ui::Image* track = ui::UiFactory::image(e.node, "Bar_Track", kTrack, {kBarW, kBarH});
        track->cornerRadius = kBarH / 2;
        auto* trackRt = track->rectTransform();
        trackRt->anchorMin = trackRt->anchorMax = {0, 0};
        trackRt->pivot = {0, 0};
        // Track and bars share this corner and a left pivot, so changing a bar's width in fill()
        // moves only its right end.
        trackRt->anchoredPosition = {30, 40};
        // The bars overlap from the left: dry under green under evergreen.
        static const char* const kBarNames[3] = {"Rect_Blue", "Rect_Green", "Rect_Yellow"};
        // Made from last to first so that bar 0 ends up on top, while `bars` still follows the
        // order of the counts, which fill() relies on.
        for (int b = 2; b >= 0; --b) {
            ui::Image* bar = ui::UiFactory::image(e.node, kBarNames[b], kBarColours[b], {kBarW, kBarH});
            bar->cornerRadius = kBarH / 2;
            bar->raycastTarget = false;
            auto* rt = bar->rectTransform();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0, 0};
            rt->anchoredPosition = {30, 40};
            e.bars[static_cast<size_t>(b)] = bar->node();
        }
        // The bar ends at 30 + 560 = 590, so the number's box begins 20 to the right of it. Its
        // top is 240 below the card's top, which leaves 30 free under the box.
        e.plotNum = textAt(e.node, "Text_PlotNum", 40, kInk, {610, -kEntryH + 90}, {170, 60}, ui::HAlign::Right);
        e.sampleWords = smallButton(e.node, "SampleWords_Button", "OrchardMap/SampleWords", {-30, -30}, Color(0.42f, 0.58f, 0.78f));
        e.go = smallButton(e.node, "Go_Button", "OrchardMap/Go", {-30, -150}, kLeaf);
        // The reset icon and its greyed copy lie on the same spot; fill() shows one of them at a
        // time.
        e.reset = resetIcon(e.node, "ResetButton", true)->node()->addComponent<ui::Button>();
        e.resetDisabled = resetIcon(e.node, "ResetButton_Disabled", false)->node();
        ui::Label* here = textAt(e.node, "HereButtonGO", 40, kLeaf, {0, 0}, {240, 100}, ui::HAlign::Center);
        here->bold = true;
        here->setText(Localization::get("OrchardMap/Here"));
        auto* hrt = here->rectTransform();
        hrt->anchorMin = hrt->anchorMax = {1, 1};
        hrt->pivot = {1, 1};
        // Same corner, offset and size as the Go button, because the label takes its place on the
        // current orchard's card.
        hrt->anchoredPosition = {-30, -150};
        e.here = here->node();
        // Copied to a local so that each listener keeps its own number; `e` is gone after this
        // turn of the loop.
        const int orchard = e.orchard;
        e.go->onClick.add([map, orchard] { map->Go(orchard); });
        e.sampleWords->onClick.add([map, orchard] { map->OpenSampleWords(orchard); });
        e.reset->onClick.add([map, orchard] { map->OpenReset(orchard); });
        // The entry is stored as a copy, but it holds only the number and pointers to nodes that
        // belong to the card, so the copy refers to the same widgets.
        map->entries.push_back(e);
    }

    ui::Button* close = ui::UiFactory::button(root, "Close_Button", Localization::get("UI/Close"), {420, 130}, kLeaf);
    auto* closeRt = ui::RectTransform::of(close->node());
    closeRt->anchorMin = closeRt->anchorMax = {0.5f, 0};
    closeRt->pivot = {0.5f, 0};
    closeRt->anchoredPosition = {0, 80};
    root->addComponent<FullWindowScript>()->closeButton = close;
    return root;
}

void WindowMapScript::onEnable() { Reset(); }

void WindowMapScript::start() {
    // The current orchard scrolled into view once the window has laid out.
    after(kScrollDelay, [this] {
        // Searches by orchard number because the list has its own order. If the current orchard is
        // not listed, the scroll position stays as it was.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].orchard == Data_Plot::orchard_id && scroll && scroll->content) {
                // Aims one card above the current one, so its predecessor stays in view. Index 4
                // gives 354 * 4 - 354 = 1062; index 0 gives -354, which the clamp turns into 0,
                // and index 13 gives 4248, cut to 4090.
                const float y = (kEntryH + kGap) * static_cast<float>(i) - (kEntryH + kGap);
                scroll->content->anchoredPosition.y = std::clamp(y, 0.0f, kScrollMax);
            }
    });
}

// The counts must be read before the cards are filled, since fill() looks only at plotStatusDict
// and never at the database.
void WindowMapScript::Reset() {
    DataBaseScript::SelectPlotDataForMap(plotStatusDict);
    for (Entry& e : entries) fill(e);
}

// Sets each changing part both ways, shown or hidden, so a card can be filled again after the
// current orchard or its counts have changed.
void WindowMapScript::fill(Entry& e) {
    e.title->setText(OrchardMapRules::title(e.orchard));
    e.wordNum->setText(OrchardMapRules::wordRange(e.orchard));
    const std::string stage = OrchardMapRules::stageTerm(e.orchard);
    setTag(e.tag1, stage.empty() ? "" : Localization::get(stage));
    setTag(e.tag2, OrchardMapRules::levelTag(e.orchard));
    // The current orchard gets the highlight and the "here" label in place of its Go button; the
    // others get the reverse.
    const bool here = e.orchard == Data_Plot::orchard_id;
    e.active->setActive(here);
    e.here->setActive(here);
    e.go->node()->setActive(!here);
    const auto it = plotStatusDict.find(e.orchard);
    // An orchard missing from the dictionary counts as three zeros for the bars and the total.
    const std::array<int, 3> counts = it == plotStatusDict.end() ? std::array<int, 3>{0, 0, 0} : it->second;
    // An orchard with stored rows, even only unsown ones, has something to reset.
    const bool stored = it != plotStatusDict.end();
    e.reset->node()->setActive(stored);
    e.resetDisabled->setActive(!stored);
    const auto scales = OrchardMapRules::barScales(counts);
    for (size_t b = 0; b < 3; ++b) {
        // A bar with scale 0 is hidden. Otherwise its width is a share of the full 560, so a scale
        // of 0.5 gives 280.
        e.bars[b]->setActive(scales[b] > 0);
        ui::RectTransform::of(e.bars[b])->sizeDelta.x = kBarW * scales[b];
    }
    // The number is the sum of the three counts, so 3, 5 and 2 show as 10.
    e.plotNum->setText(Utilities::FormatQuantity(counts[0] + counts[1] + counts[2]));
}

void WindowMapScript::OpenSampleWords(int orchard) {
    SoundService::get().playClick();
    const auto columns = OrchardMapRules::sampleColumns(orchard);
    // Stored before the half is opened, so the popup does not find the words of the orchard looked
    // at before.
    texts() = {OrchardMapRules::title(orchard) + " - " + Localization::get("ObjectInScene/試看單字"), columns.left,
               columns.right};
    HubService::get().openHalf("samplewords");
}

void WindowMapScript::Go(int orchard) {
    // The Go button is hidden on the current orchard's card, but the method is public, so it
    // checks again before travelling or playing a sound.
    if (orchard == Data_Plot::orchard_id) return;
    SoundService::get().playClick();
    HubService::get().goToOrchard(orchard);
}

// Only passes the orchard number on; nothing is reset here and the cards stay as they are until
// the next Reset().
void WindowMapScript::OpenReset(int orchard) {
    SoundService::get().playClick();
    OrchardResetController::OpenResetHalf(orchard);
}
