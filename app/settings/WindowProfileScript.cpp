/*
 * Builds the profile page and fills its cards with check-ins, a calendar, word totals, charts and
 * a remark. build makes the node tree and stores the parts in the component's fields; awake takes
 * the date and wires the buttons; start loads the data and fills card after card. The order in
 * start matters, as the remark uses the streaks, chart and records stored by earlier steps. The
 * word total's animation is armed first and started from lateUpdate once its bar is in view. Using
 * the rain repairs a check-in, then blocks input until the page has been redrawn.
 */
#include "app/settings/WindowProfileScript.h"

#include <algorithm>
#include <cmath>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/core/WordAmountGraphHelper.h"
#include "app/core/ExtensionMethods.h"
#include "app/settings/CheckinReclaimController.h"
#include "app/settings/Date_Status_Script.h"
#include "app/settings/ProfileLook.h"
#include "app/settings/StatsBarScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/ui/Turtle2D.h"
#include "app/words/WordAmountGraph.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Localization;
using namespace engine::ui;
using namespace ProfileLook;

namespace {

// The cards are placed by fixed tops with gaps of 20, and the last one ends at 4400 + 1420 = 5820,
// so 40 remain below it. A card that changes height moves the tops of those after it and this
// total.
constexpr float kContentHeight = 5860;
// The hub's canvas is 1,125 units wide on a phone: each card holds its
// contents in a box of this width at its centre.
constexpr float kCardWidth = 1055;
// The strip's slots and the calendar's cells.
constexpr float kSlotStep = 145;
// Seven columns of 145 take 1015 of the 1055 in a card, leaving 20 at either side; six rows of 128
// under a grid top of 320 end at 1088, inside the calendar card's 1120.
constexpr float kCellStep = 145, kRowStep = 128;
// Six weeks of seven. The longest case, 31 days starting in the last column, needs 6 + 31 = 37
// cells.
constexpr int kCalendarCells = 42;
constexpr float kBarHeight = 30;
constexpr float kChartTop = 200;  // the axis's top inside the chart card
constexpr float kChartBase = kChartTop + StatsBarScript::kFullHeight;

Label* textAt(Node* parent, const char* name, float size, Color color, float x, float y, Vec2 box,
              HAlign align = HAlign::Left) {
    Label* l = UiFactory::label(parent, name, "", size, color);
    l->hAlign = align;
    l->vAlign = VAlign::Middle;
    placeTopLeft(l->node(), x, y, box);
    return l;
}

// The clear background of the full size carries the button, and the icon at 80 percent lets
// touches through to it. turn lets one arrow sprite serve both month buttons, at 90 and -90
// degrees.
Button* iconButton(Node* parent, const char* name, const char* sprite, float size, float x, float y, float turn = 0) {
    Image* bg = UiFactory::image(parent, name, Color::clear(), {size, size});
    auto* b = bg->node()->addComponent<Button>();
    Image* icon = UiFactory::image(bg->node(), "Icon", Color::white(), {size * 0.8f, size * 0.8f});
    icon->setSprite(sprite);
    icon->raycastTarget = false;
    icon->node()->localRotationZ = turn;
    placeTopLeft(bg->node(), x, y, {size, size});
    return b;
}

Image* dot(Node* parent, const char* name, Color color, float size) {
    Image* d = UiFactory::image(parent, name, color, {size, size});
    d->cornerRadius = size / 2;
    d->raycastTarget = false;
    return d;
}

std::string fmt(int64_t v) { return Utilities::FormatQuantity(v); }

// A card across the page and the box of its contents, centred in it.
Node* cardBox(Node* parent, const char* name, float top, float height, Image** cardOut = nullptr) {
    Image* c = card(parent, name, top, height);
    if (cardOut) *cardOut = c;
    Node* box = UiFactory::node(c->node(), "Box");
    auto* rt = RectTransform::of(box);
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {kCardWidth, height};
    return box;
}

}  // namespace

// Builds the tree top down and returns an inactive root; nothing here turns it on again. Labels
// whose text depends on stored data stay empty until start fills them. The field assignments link
// this layout to the methods below; ProcessStats alone finds a node by name.
Node* WindowProfileScript::build(Node* parent) {
    Node* root = Node::create("profile", parent);
    root->setActive(false);
    RectTransform::ensure(root)->stretch();
    Image* bg = UiFactory::image(root, "Background", kPaper);
    bg->rectTransform()->stretch();
    Label* title = line(root, "Title", 72, 180, 110, kInk);
    title->bold = true;
    title->setText(Localization::get("UI/Window_profile"));

    auto* page = root->addComponent<WindowProfileScript>();
    ScrollView* sv = UiFactory::scrollView(root, "Scroll", {1125, 1900});
    RectTransform::of(sv->node())->stretch(0, 240, 0, 300);
    sv->getComponent<Image>()->color = Color(1, 1, 1, 0);
    sv->movement = ScrollView::Movement::Clamped;
    page->mainScrollRect = sv;
    Node* content = sv->content->node();
    auto* crt = sv->content.get();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->anchoredPosition = {0, 0};
    crt->sizeDelta = {0, kContentHeight};

    // Today's check-in, the streaks and the seven-day strip.
    Node* check = cardBox(content, "CheckIn", 20, 700);
    page->TodayCheckGO = dot(check, "TodayCheck", kLeaf, 76)->node();
    placeTopLeft(page->TodayCheckGO, 60, 40, {76, 76});
    Image* tick = UiFactory::image(page->TodayCheckGO, "Sign", Color::white(), {76, 76});
    tick->setSprite("settings/Check");
    tick->raycastTarget = false;
    page->TodayUncheckGO = dot(check, "TodayUncheck", Color(0.88f, 0.88f, 0.85f), 76)->node();
    placeTopLeft(page->TodayUncheckGO, 60, 40, {76, 76});
    page->TodayCheckText = textAt(check, "TodayCheckText", 46, kInk, 160, 40, {740, 76});
    // One line beside the info button, in every language.
    page->TodayCheckText->wordWrap = false;
    page->TodayCheckText->autoSize = true;
    page->TodayCheckText->minSize = 30;
    page->TodayCheckText->maxSize = 46;
    page->InfoButton0 = iconButton(check, "InfoButton0", "words/Info", 90, kCardWidth - 130, 34);
    page->continue_days = line(check, "ContinueDays", 130, 130, 160, kLeaf);
    page->continue_days->bold = true;
    line(check, "ContinueCaption", 40, 290, 60, kMuted)->setText(Localization::get("Profile/CurrentStreak"));
    page->max_continue_days = line(check, "MaxContinueDays", 40, 360, 60, kInk);
    Image* fireworks = UiFactory::image(check, "Fireworks", Color::white(), {220, 220});
    fireworks->setSprite("settings/Fireworks");
    fireworks->raycastTarget = false;
    placeTopLeft(fireworks->node(), kCardWidth - 300, 110, {220, 220});
    page->Fireworks = fireworks->node();
    Node* strip = UiFactory::node(check, "Strip");
    placeTopLeft(strip, (kCardWidth - 7 * kSlotStep) / 2, 450, {7 * kSlotStep, 220});
    for (int i = 0; i < 7; ++i) {
        Node* slot = UiFactory::node(strip, "Slot_" + std::to_string(i));
        placeTopLeft(slot, i * kSlotStep, 0, {kSlotStep, 220});
        // The halo is fixed to the last slot, at the same centre as its 110 dots, so its 150 shows
        // a rim of 20 around them. It is made first, which puts it before the dots among the
        // slot's children.
        if (i == 6) {
            Image* light = dot(slot, "CheckTodayLight", Color(1.0f, 0.82f, 0.35f, 0.55f), 150);
            light->rectTransform()->anchorMin = light->rectTransform()->anchorMax = {0.5f, 1};
            light->rectTransform()->pivot = {0.5f, 0.5f};
            light->rectTransform()->anchoredPosition = {0, -60};
            page->CheckTodayLight = light->node();
        }
        // Both states are built on the same spot, and each goes to its own array under the slot's
        // index, so a refresh just switches which is active.
        for (bool marked : {true, false}) {
            Image* d = dot(slot, marked ? "DayCheck" : "DayNoCheck", marked ? kLeaf : Color(0.92f, 0.92f, 0.90f), 110);
            auto* rt = d->rectTransform();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0, -60};
            if (marked) {
                Image* s = UiFactory::image(d->node(), "Sign", Color::white(), {110, 110});
                s->setSprite("settings/Check");
                s->raycastTarget = false;
            }
            (marked ? page->GO_DayChecks : page->GO_DayNoChecks)[static_cast<size_t>(i)] = d->node();
        }
        page->Text_Days[static_cast<size_t>(i)] = textAt(slot, "Day", 36, kMuted, 0, 120, {kSlotStep, 50}, HAlign::Center);
    }
    Image* sign = UiFactory::image(strip, "CheckTodaySign", kRain, {28, 28});
    sign->cornerRadius = 14;
    sign->raycastTarget = false;
    page->CheckTodaySign = sign->node();

    // The repair panel, right under the strip: the offer scrolls it into view.
    Image* reclaim = nullptr;
    // The card is asked for as well, because the red tint covers it whole and ScrollToCheckin
    // measures its position.
    Node* reclaimBox = cardBox(content, "ReclaimCheckin", 740, 200, &reclaim);
    page->checkinTarget = reclaim->rectTransform();
    Image* red = UiFactory::image(reclaim->node(), "RedBG", Color(kRain.r, kRain.g, kRain.b, 0.16f));
    red->cornerRadius = 40;
    red->raycastTarget = false;
    red->rectTransform()->stretch();
    page->reclaimCheckin_RedBG = red->node();
    Image* drop = UiFactory::image(reclaimBox, "Raindrop", Color::white(), {64, 96});
    drop->setSprite("orchard/raindrop");
    drop->raycastTarget = false;
    placeTopLeft(drop->node(), 50, 52, {64, 96});
    Node* textBox = UiFactory::node(reclaimBox, "TextBox");
    RectTransform::ensure(textBox)->stretch(140, 0, 110, 0);
    page->reclaimCheckin_ContentText = UiFactory::label(textBox, "ContentText", "", 40, kInk);
    page->reclaimCheckin_ContentText->vAlign = VAlign::Middle;
    page->reclaimCheckin_ContentText->rectTransform()->stretch();
    page->reclaimCheckin_InfoButton = iconButton(reclaimBox, "InfoButton", "words/Info", 90, kCardWidth - 120, 55);
    Button* use = UiFactory::button(reclaimBox, "UseButton", Localization::get("Profile/UseRain"), {200, 110}, kRain);
    use->getComponent<Image>()->cornerRadius = 55;
    placeTopLeft(use->node(), kCardWidth - 330, 45, {200, 110});
    page->reclaimCheckin_UseButton = use;
    page->reclaimCheckin_UseButtonGO = use->node();

    // The calendar, month by month.
    Node* cal = cardBox(content, "Calendar", 960, 1120);
    textAt(cal, "Caption", 44, kMuted, 60, 40, {700, 70})->setText(Localization::get("Profile/Calendar"));
    page->InfoButton5 = iconButton(cal, "InfoButton5", "words/Info", 90, kCardWidth - 130, 30);
    page->PrevMonthButton = iconButton(cal, "PrevMonthButton", "words/Arrow", 100, 120, 130, 90);
    page->NextMonthButton = iconButton(cal, "NextMonthButton", "words/Arrow", 100, kCardWidth - 220, 130, -90);
    page->CalendarTitle = textAt(cal, "CalendarTitle", 56, kInk, 300, 130, {kCardWidth - 600, 100}, HAlign::Center);
    page->CalendarTitle->bold = true;
    const float gridLeft = (kCardWidth - 7 * kCellStep) / 2;
    // The heads run from weekday 0 to 6, the same column order that firstWeekday and dayOfWeek
    // index in ProcessCalendar and RefreshCheckinView.
    for (int d = 0; d < 7; ++d)
        textAt(cal, "Weekday", 36, kMuted, gridLeft + d * kCellStep, 250, {kCellStep, 60}, HAlign::Center)
            ->setText(Localization::get("Profile/Week_" + std::to_string(d)));
    Node* grid = UiFactory::node(cal, "Days");
    placeTopLeft(grid, gridLeft, 320, {7 * kCellStep, 6 * kRowStep});
    // Cell 9 lands in column 9 % 7 = 2 and row 9 / 7 = 1. Later code finds a day by its place in
    // date_Status_Scripts, so the cells must be pushed in this order.
    for (int i = 0; i < kCalendarCells; ++i) {
        Date_Status_Script* cell = Date_Status_Script::build(grid, "Day_" + std::to_string(i));
        placeTopLeft(cell->node(), (i % 7) * kCellStep + (kCellStep - Date_Status_Script::kWidth) / 2,
                     float(i / 7) * kRowStep, {Date_Status_Script::kWidth, Date_Status_Script::kHeight});
        page->date_Status_Scripts.push_back(cell);
    }
    Image* ring = UiFactory::image(grid, "CalendarTodaySign", Color::white(), {128, 128});
    ring->setSprite("settings/TodayRing");
    ring->raycastTarget = false;
    page->CalendarTodaySign = ring->node();

    // The estimated total of words and its bar.
    Node* total = cardBox(content, "TotalWord", 2100, 440);
    line(total, "Caption", 44, 40, 70, kMuted)->setText(Localization::get("Statistic/WordAmount_Title"));
    page->InfoButton = iconButton(total, "InfoButton", "words/Info", 90, kCardWidth - 130, 30);
    page->TotalWordNoData = line(total, "TotalWordNoData", 44, 130, 200, kInk);
    Node* group = UiFactory::node(total, "TotalWordGroup");
    RectTransform::ensure(group)->stretch();
    page->TotalWordGO = group;
    page->TotalWordText = line(group, "TotalWordText", 96, 110, 130, kLeaf);
    page->TotalWordText->bold = true;
    Image* barBg = UiFactory::image(group, "ProgressBG", Color(0.90f, 0.93f, 0.88f), {900, kBarHeight});
    barBg->cornerRadius = kBarHeight / 2;
    barBg->raycastTarget = false;
    placeTopLeft(barBg->node(), (kCardWidth - 900) / 2, 280, {900, kBarHeight});
    page->TotalWordProgressBG = barBg->rectTransform();
    Image* fill = UiFactory::image(barBg->node(), "Progress", kLeaf, {0, kBarHeight});
    fill->cornerRadius = kBarHeight / 2;
    fill->raycastTarget = false;
    // Anchor and pivot at the left end let the fill grow to the right as its width rises.
    fill->rectTransform()->anchorMin = fill->rectTransform()->anchorMax = {0, 0.5f};
    fill->rectTransform()->pivot = {0, 0.5f};
    page->TotalWordProgressRectTrans = fill->rectTransform();
    Image* marker = dot(barBg->node(), "Sign", Color::white(), 54);
    Image* markerDot = dot(marker->node(), "Dot", kLeaf, 34);
    (void)markerDot;
    // The marker's centre is its pivot, so an anchored x equal to the fill's width puts it on the
    // fill's end.
    marker->rectTransform()->anchorMin = marker->rectTransform()->anchorMax = {0, 0.5f};
    marker->rectTransform()->pivot = {0.5f, 0.5f};
    page->TotalWordSignRectTrans = marker->rectTransform();
    page->PlotCountText = line(group, "PlotCountText", 40, 330, 60, kMuted);
    Label* warning = line(group, "WarningSign", 34, 385, 50, kRain);
    warning->setText(Localization::get("Statistic/TotalWordWarning"));
    page->TotalWordWarningSignGO = warning->node();

    // New and reviewed words of the last seven days.
    Node* chart = cardBox(content, "Chart", 2560, 760);
    textAt(chart, "Caption", 44, kMuted, 60, 40, {700, 70})->setText(Localization::get("Profile/SevenDays"));
    for (auto [i, color, term] : {std::tuple{0, kLeaf, "Profile/NewWords"}, std::tuple{1, kWater, "Profile/ReviewWords"}}) {
        const float x = 40 + i * 500;
        Image* key = dot(chart, "Key", color, 34);
        placeTopLeft(key->node(), x, 128, {34, 34});
        textAt(chart, "KeyText", 36, kInk, x + 46, 115, {300, 60})->setText(Localization::get(term));
        Label* sum = textAt(chart, i == 0 ? "NewWordNum" : "ReviewWordNum", 44, color, x + 350, 115, {150, 60});
        sum->bold = true;
        (i == 0 ? page->new_word_num : page->review_word_num) = sum;
    }
    // Six labels divide the bar height of 400 into five steps of 80. With a box 50 high, label j
    // is centred at 220 + 80 * j, from 220 at the top to 620 on the base line.
    for (int j = 0; j < 6; ++j)
        page->LeftAxisText.push_back(textAt(chart, "Axis", 30, kMuted, 20, kChartTop + j * 80 + 20 - 25, {110, 50},
                                            HAlign::Right));
    for (int k = 0; k < 7; ++k) {
        StatsBarScript* b = StatsBarScript::build(chart, "Bar_" + std::to_string(k));
        // Its bars stand 70 above its foot, on the chart's base line.
        placeTopLeft(b->node(), 150 + k * 128, kChartTop + 10, {StatsBarScript::kWidth, StatsBarScript::kFullHeight + 80});
        page->StatsBars[static_cast<size_t>(k)] = b;
    }
    // The line lies at 620: a bar element runs from 210 to 690 and its bars start 70 above that
    // foot.
    Image* baseLine = UiFactory::image(chart, "BaseLine", Color(0.85f, 0.86f, 0.82f), {kCardWidth - 170, 4});
    baseLine->raycastTarget = false;
    placeTopLeft(baseLine->node(), 140, kChartBase + 20, {kCardWidth - 170, 4});

    // Totals and accuracy of a chosen period.
    Node* period = cardBox(content, "Period", 3340, 600);
    // The position is the period index that wire passes to ProcessStats, so these captions can't
    // be reordered alone.
    const char* switches[] = {"Profile/Period_All", "Profile/Period_30", "Profile/Period_7"};
    for (int i = 0; i < 3; ++i) {
        Button* b = UiFactory::button(period, "SwitchButton_" + std::to_string(i), Localization::get(switches[i]),
                                      {300, 100}, Color(0.92f, 0.94f, 0.90f));
        b->getComponent<Image>()->cornerRadius = 50;
        placeTopLeft(b->node(), 47 + i * 330, 40, {300, 100});
        page->SwitchButtons[static_cast<size_t>(i)] = b;
    }
    struct Figure {
        const char* caption;
        const char* name;
        Button** info;
        Label** value;
    };
    Label* accuracy = nullptr;
    // Holds the addresses of the fields to fill, so one loop makes three boxes. The accuracy label
    // goes through a local because its parent box is needed once more below.
    const Figure figures[] = {{"Profile/SownWords", "SeedText", &page->InfoButton1, &page->seed_text},
                              {"Profile/EvergreenWords", "EvergreenText", &page->InfoButton2, &page->evergreen_text},
                              {"Profile/Accuracy", "PieChartText", &page->InfoButton4, &accuracy}};
    for (int i = 0; i < 3; ++i) {
        const float x = 30 + i * 335;
        Image* box = UiFactory::image(period, std::string("Figure_") + std::to_string(i), Color(0.96f, 0.97f, 0.94f), {325, 380});
        box->cornerRadius = 30;
        placeTopLeft(box->node(), x, 180, {325, 380});
        Label* cap = textAt(box->node(), "Caption", 36, kMuted, 20, 30, {215, 80});
        cap->setText(Localization::get(figures[i].caption));
        *figures[i].info = iconButton(box->node(), "InfoButton", "words/Info", 80, 235, 30);
        Label* v = textAt(box->node(), figures[i].name, 76, kInk, 0, 170, {325, 140}, HAlign::Center);
        v->bold = true;
        *figures[i].value = v;
    }
    page->pie_chart_text2 = accuracy;
    Label* none = textAt(accuracy->node()->parent(), "PieChartNoData", 36, kMuted, 10, 170, {305, 140}, HAlign::Center);
    none->setText(Localization::get("Profile/NoAnswers"));
    page->pie_chart_nodata2 = none->node();

    // The turtle's remark.
    Node* say = cardBox(content, "TurtleSay", 3960, 420);
    Node* spot = UiFactory::node(say, "TurtleSpot");
    placeTopLeft(spot, 40, 60, {300, 300});
    page->turtleAmin = Turtle2D::createFigure(*spot);
    Image* bubble = UiFactory::image(say, "Bubble", Color(0.93f, 0.97f, 0.92f), {680, 300});
    bubble->cornerRadius = 50;
    placeTopLeft(bubble->node(), 350, 60, {680, 300});
    page->turtle_say_text = UiFactory::label(bubble->node(), "TurtleSayText", "", 44, kInk);
    page->turtle_say_text->vAlign = VAlign::Middle;
    page->turtle_say_text->rectTransform()->stretch(40, 20, 40, 20);

    // The vocabulary curve.
    Image* graphCard = card(content, "WordAmount", 4400, 1420);
    line(graphCard->node(), "Caption", 44, 40, 70, kMuted)->setText(Localization::get("Statistic/WordAmount_Graph"));
    page->wordAmountGraph = WordAmountGraph::build(graphCard->node(), {1120, 1260});
    auto* grt = RectTransform::of(page->wordAmountGraph->node());
    // Hung from the card's foot, 30 up: a graph 1260 high then ends 130 below the top of the 1420
    // card, clear of the caption.
    grt->anchorMin = grt->anchorMax = {0.5f, 0};
    grt->pivot = {0.5f, 0};
    grt->anchoredPosition = {0, 30};

    Button* close = UiFactory::button(root, "Close_Button", Localization::get("UI/Close"), {420, 130}, kLeaf);
    auto* closeRt = RectTransform::of(close->node());
    closeRt->anchorMin = closeRt->anchorMax = {0.5f, 0};
    closeRt->pivot = {0.5f, 0};
    closeRt->anchoredPosition = {0, 80};
    auto* w = root->addComponent<FullWindowScript>();
    w->closeButton = close;
    return root;
}

void WindowProfileScript::awake() {
    now = StoreClock::localNow().date();
    wire();
}

void WindowProfileScript::wire() {
    // The flag keeps a second call from adding the same click actions again.
    if (wired_) return;
    wired_ = true;
    // The month and period actions hold a handle, not a bare pointer, and do nothing once the page
    // is gone.
    engine::Handle<WindowProfileScript> self(this);
    if (PrevMonthButton) PrevMonthButton->onClick.add([self] { if (self) self->moveMonth(-1); });
    if (NextMonthButton) NextMonthButton->onClick.add([self] { if (self) self->moveMonth(1); });
    // The second value is the topic for openInfo and doesn't follow the button's suffix:
    // InfoButton4 opens 5 and InfoButton5 opens 6. Buttons left null are skipped.
    const std::pair<Button*, int> infos[] = {{InfoButton, 1},  {InfoButton0, 11}, {InfoButton1, 2},
                                             {InfoButton2, 3}, {InfoButton4, 5},  {InfoButton5, 6}};
    for (auto [b, type] : infos)
        if (b)
            b->onClick.add([type] {
                SoundService::get().playClick();
                HubService::get().openInfo(type);
            });
    for (int i = 0; i < 3; ++i)
        if (SwitchButtons[static_cast<size_t>(i)])
            SwitchButtons[static_cast<size_t>(i)]->onClick.add([self, i] {
                if (!self) return;
                SoundService::get().playClick();
                self->ProcessStats(i);
            });
}

// Later steps lean on earlier ones. ProcessTurtleSayText needs todayChecked_, streak_ and longest_
// from SetTitleAndCheckInfos, chart_ from ProcessStatusBar and the filled data_status_dict; the
// chart and the period figures need that table too. The calendar needs startDate and nowMonth set
// first.
void WindowProfileScript::start() {
    // The shown month is held as its first day, which moveMonth keeps up and RefreshCheckinView
    // relies on when it asks for the weekday.
    nowMonth = {now.year, now.month, 1};
    endDate = nowMonth;
    if (auto s = GameManager::ParseDayText(GameManager::startDate))
        startDate = s->date();
    else {
        engine::Log::tagged(engine::LogLevel::Warning, "Profile",
                            "start date \"" + GameManager::startDate + "\" is not a day; the calendar starts this month");
        startDate = nowMonth;
    }
    SetTitleAndCheckInfos();
    ProcessCalendar();
    int plots = 0, words = 0;
    WordAmountGraphHelper::SelectCurrentWordAmount(plots, words);
    ProcessTotalWord(plots, words);
    std::vector<std::pair<int, Data_Stats>> rows;
    DataBaseScript::SelectStatsDataRecord(rows, -1);
    data_status_dict.clear();
    for (const auto& [id, row] : rows) data_status_dict[id] = row;
    ProcessStatusBar();
    ProcessStats(0);
    ProcessTurtleSayText();
    ProcessReclaimCheckin();
    if (turtleAmin) turtleAmin->setTrigger("Talk4");
    if (wordAmountGraph) wordAmountGraph->SetGraph(false);
    // The request is a one-time flag: it is cleared before the scroll, so a later opening doesn't
    // scroll because of it.
    if (scrollToCheckin()) {
        scrollToCheckin() = false;
        ScrollToCheckin();
    }
}

// Draws the check-in card from GameManager's answer and keeps todayChecked_, streak_ and longest_
// for the remark. It runs from start and again after a repair, so it sets both the shown and the
// hidden state of a mark.
void WindowProfileScript::SetTitleAndCheckInfos() {
    bool today = false;
    int streak = 0;
    GameManager::GetLoginDays(today, streak);
    todayChecked_ = today;
    streak_ = streak;
    if (Fireworks) Fireworks->setActive(today);
    if (TodayCheckGO) TodayCheckGO->setActive(today);
    if (TodayUncheckGO) TodayUncheckGO->setActive(!today);
    TodayCheckText->setText(Localization::get(today ? "ObjectInScene/今天已完成打卡" : "ObjectInScene/今天尚未打卡"));
    LocaleFontApplier::ApplyFont(TodayCheckText);
    continue_days->setText(fmt(streak));
    longest_ = ProfileRules::LongestStreak(GameManager::loginDays);
    max_continue_days->setText(ProfileRules::LongestLine(longest_, Localization::currentLanguage()));
    const ProfileRules::Strip s = ProfileRules::ComputeStrip(today, streak);
    for (size_t i = 0; i < 7; ++i) {
        if (GO_DayChecks[i]) GO_DayChecks[i]->setActive(s.marked[i]);
        if (GO_DayNoChecks[i]) GO_DayNoChecks[i]->setActive(!s.marked[i]);
        if (Text_Days[i]) Text_Days[i]->setText(std::to_string(s.labels[i]));
    }
    // Halo and small sign exclude each other. todaySlot counts from 1, so slot 4 is index 3 of
    // GO_DayChecks.
    if (CheckTodaySign && CheckTodayLight) {
        CheckTodayLight->setActive(s.light);
        CheckTodaySign->setActive(!s.light);
        if (!s.light) {
            // Under today's slot, below its number.
            Node* slot = GO_DayChecks[static_cast<size_t>(s.todaySlot - 1)]->parent();
            CheckTodaySign->setParent(slot);
            auto* rt = RectTransform::of(CheckTodaySign);
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0, -195};
        }
    }
}

// Lays the month out over the fixed cells. If the first weekday is 3 and the month has 30 days,
// cells 0 to 2 get the blank status -1, cells 3 to 32 show 1 to 30, and cells 33 to 41 are hidden.
void WindowProfileScript::ProcessCalendar() {
    const ProfileRules::Month m = ProfileRules::ComputeMonth(GameManager::loginDays, startDate, nowMonth, now,
                                                             CheckinReclaimController::CanReclaim());
    const size_t a = static_cast<size_t>(m.firstWeekday);
    for (size_t i = 0; i < date_Status_Scripts.size(); ++i) {
        Date_Status_Script* cell = date_Status_Scripts[i];
        if (i < a)
            cell->SetStatus(-1, "");
        else if (i - a < m.days.size())
            cell->SetStatus(m.days[i - a], std::to_string(i - a + 1));
        else
            cell->node()->setActive(false);
    }
    if (CalendarTodaySign) {
        const bool shown = m.todayCell >= 0 && static_cast<size_t>(m.todayCell) < date_Status_Scripts.size();
        CalendarTodaySign->setActive(shown);
        if (shown) {
            CalendarTodaySign->setParent(date_Status_Scripts[static_cast<size_t>(m.todayCell)]->node());
            auto* rt = RectTransform::of(CalendarTodaySign);
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0, 0};
        }
    }
    CalendarTitle->setText(m.title);
    // These flags are what stops paging at either end; moveMonth itself checks no limit.
    PrevMonthButton->node()->setActive(m.hasPrevious);
    NextMonthButton->node()->setActive(m.hasNext);
}

// by is -1 or 1, so one carry is enough: January 2024 back gives month 0, which becomes December
// 2023.
void WindowProfileScript::moveMonth(int by) {
    int month = nowMonth.month + by, year = nowMonth.year;
    if (month < 1) month = 12, --year;
    if (month > 12) month = 1, ++year;
    nowMonth = {year, month, 1};
    ProcessCalendar();
    SoundService::get().playClick();
}

// Chooses between three views by the number of plots: below 20 a line with the number still needed
// (13 gives 7), from 20 to 49 the total with a warning, from 50 the total alone. For the last two
// it sets text, marker and fill to zero and leaves the animation waiting for lateUpdate.
void WindowProfileScript::ProcessTotalWord(int plotNum, int totalWord) {
    // Stops a run already going, so that it can't write over the values set below.
    totalWordAnimation.kill();
    totalWordAnimationPending = false;
    TotalWordNoData->node()->setActive(false);
    TotalWordWarningSignGO->setActive(false);
    TotalWordGO->setActive(false);
    if (plotNum < 20) {
        TotalWordNoData->setText(Localization::format("Statistic/TotalWordNoData", std::to_string(20 - plotNum)));
        LocaleFontApplier::ApplyFont(TotalWordNoData);
        TotalWordNoData->node()->setActive(true);
        return;
    }
    TotalWordWarningSignGO->setActive(plotNum < 50);
    TotalWordGO->setActive(true);
    TotalWordText->setText(Localization::format("Statistic/TotalWord", "0"));
    PlotCountText->setText(Localization::format("Statistic/TotalWordPlots", fmt(plotNum)));
    TotalWordSignRectTrans->anchoredPosition.x = 0;
    TotalWordProgressRectTrans->sizeDelta = {0, kBarHeight};
    totalWordAnimationTarget = totalWord;
    totalWordAnimationPending = true;
}

// The integer division drops the remainder: 3999 gives 0 + 0.25, raised to 0.5 seconds, and 4000
// gives 1 + 0.25 = 1.25, which is also the upper limit.
float WindowProfileScript::TotalWordDuration(int totalWord) {
    return std::clamp(static_cast<float>(totalWord / 4000) + 0.25f, 0.5f, 1.25f);
}

// Gives the width that stands for the full scale of 10000 words. For a bar of 900, 9000 words use
// 885 and 9800 use 870, so the end for 9800 lies at 870 * 0.98 = 852.6.
float WindowProfileScript::TotalWordScaleWidth(float width, int totalWord) {
    const float share = static_cast<float>(totalWord) / 10000.0f;
    // The marker's round end stays inside the bar near a full scale.
    if (share > 0.97f) return width - 30;
    if (share > 0.85f) return width - 15;
    return width;
}

// Runs count, fill and marker together over the same time, so they stay in step. 5000 words on a
// 900 bar end at 900 * 5000 / 10000 = 450 after 1.25 seconds.
void WindowProfileScript::PlayTotalWordAnimation(int totalWord) {
    const float w = TotalWordScaleWidth(TotalWordProgressBG->size().x, totalWord);
    const float seconds = TotalWordDuration(totalWord);
    const float width = w * static_cast<float>(totalWord) / 10000.0f;
    auto& tm = engine::TweenManager::get();
    Label* text = TotalWordText;
    engine::Sequence seq = tm.sequence();
    // floor keeps the running count whole, so a word is shown once it is fully reached; the link
    // ties this tween to the label it writes.
    seq.append(tm.value(0, static_cast<float>(totalWord), seconds, [text](float v) {
        text->setText(Localization::format("Statistic/TotalWord", fmt(static_cast<int64_t>(std::floor(v)))));
    }).setLink(*text));
    seq.join(tweenSizeDelta(TotalWordProgressRectTrans, {width, kBarHeight}, seconds).setEase(engine::Ease::Linear));
    seq.join(tweenAnchoredX(TotalWordSignRectTrans, width, seconds).setEase(engine::Ease::Linear));
    totalWordAnimation = tween(seq);
}

// True when the four corners lie in the area's rectangle, edges included. The corners come in
// world space and are turned into the area's own space, so scale and offset of the two need not
// match. An area without size contains nothing.
bool WindowProfileScript::ContainsTotalWordBar(const RectTransform& area, const std::array<Vec2, 4>& corners) {
    const engine::ui::Rect r = area.rect();
    if (r.width <= 0 || r.height <= 0) return false;
    for (const Vec2& c : corners) {
        const Vec2 p = area.worldToLocalPoint(c);
        if (p.x < r.xMin() || p.x > r.xMin() + r.width || p.y < r.yMin() || p.y > r.yMin() + r.height) return false;
    }
    return true;
}

// The bar has to be shown, have a size and lie wholly inside both the scroll viewport and the
// canvas. The second test matters when the viewport itself is partly off the canvas, as a moving
// window's can be.
bool WindowProfileScript::IsTotalWordBarFullyVisible() const {
    if (!TotalWordProgressBG || !mainScrollRect || !TotalWordGO || !TotalWordGO->activeInHierarchy()) return false;
    const engine::ui::Rect own = TotalWordProgressBG->rect();
    if (own.width <= 0 || own.height <= 0) return false;
    Canvas* canvas = nullptr;
    for (Node* n = node(); n && !canvas; n = n->parent()) canvas = n->getComponent<Canvas>();
    if (!canvas) return false;
    RectTransform* view = mainScrollRect->viewport ? mainScrollRect->viewport.get() : RectTransform::of(mainScrollRect->node());
    RectTransform* rootRect = RectTransform::of(canvas->node());
    const auto corners = TotalWordProgressBG->worldCorners();
    return view && rootRect && ContainsTotalWordBar(*view, corners) && ContainsTotalWordBar(*rootRect, corners);
}

// Checked again and again while armed, since layout, scrolling or window motion may bring the bar
// into view later. The flag is cleared first so the count runs once for one ProcessTotalWord.
void WindowProfileScript::lateUpdate() {
    if (totalWordAnimationPending && IsTotalWordBarFullyVisible()) {
        totalWordAnimationPending = false;
        PlayTotalWordAnimation(totalWordAnimationTarget);
    }
}

// Stops the word total's tweens and disarms the animation, whether waiting or running.
// ProcessTotalWord has to run again to arm it.
void WindowProfileScript::onDisable() {
    totalWordAnimation.kill();
    totalWordAnimationPending = false;
    auto& tm = engine::TweenManager::get();
    for (Node* n : {TotalWordText ? TotalWordText->node() : nullptr,
                    TotalWordSignRectTrans ? TotalWordSignRectTrans->node() : nullptr,
                    TotalWordProgressBG ? TotalWordProgressBG->node() : nullptr,
                    TotalWordProgressRectTrans ? TotalWordProgressRectTrans->node() : nullptr})
        if (n) tm.killAll(n);
}

// Scales the seven days against one shared axisMax, so their heights compare. The result stays in
// chart_ for the remark.
void WindowProfileScript::ProcessStatusBar() {
    chart_ = ProfileRules::ComputeChart(data_status_dict, now);
    for (size_t j = 0; j < LeftAxisText.size(); ++j)
        LeftAxisText[j]->setText(fmt(ProfileRules::AxisLabel(chart_.axisMax, static_cast<int>(j))));
    for (size_t k = 0; k < 7; ++k) {
        if (!StatsBars[k]) continue;
        const auto& d = chart_.days[k];
        // Counts first, since Setup computes its heights from them.
        StatsBars[k]->SetData(d.label, static_cast<int>(d.newWords), static_cast<int>(d.reviewWords));
        StatsBars[k]->Setup(static_cast<int>(chart_.axisMax));
    }
    new_word_num->setText(fmt(chart_.newTotal));
    review_word_num->setText(fmt(chart_.reviewTotal));
}

// Shows sown, evergreen and accuracy figures for one period and marks its button. Index 0 is the
// one that reads the plot counts from the database; for the others ComputePeriod gets them as
// constructed.
void WindowProfileScript::ProcessStats(int idx) {
    statsIndex = idx;
    ProfileRules::PlotCounts plots;
    if (idx == 0) DataBaseScript::GetPlotCountsByStatus(plots.blue, plots.green, plots.yellow);
    const ProfileRules::Period p = ProfileRules::ComputePeriod(idx, data_status_dict, now, plots);
    seed_text->setText(fmt(p.sown));
    evergreen_text->setText(fmt(p.evergreen));
    // Without answers there is no share to compute, so the note replaces the figure.
    if (p.answers <= 0) {
        pie_chart_text2->setText("");
        pie_chart_nodata2->setActive(true);
    } else {
        pie_chart_text2->setText(std::to_string(ProfileRules::Percent(p.correct, p.answers)) +
                                 "<size=35><color=#00000055>%</color></size>");
        pie_chart_nodata2->setActive(false);
    }
    for (int i = 0; i < 3; ++i) {
        Button* b = SwitchButtons[static_cast<size_t>(i)];
        if (!b) continue;
        b->getComponent<Image>()->color = i == idx ? kLeaf : Color(0.92f, 0.94f, 0.90f);
        if (Node* t = b->node()->find("Text")) t->getComponent<Label>()->color = i == idx ? Color::white() : kInk;
    }
}

// Collects the remarks that fit and shows one at random by taking the first after a shuffle. An
// empty list gives an empty bubble.
void WindowProfileScript::ProcessTurtleSayText() {
    turtle_say_list = ProfileRules::Remarks(todayChecked_, streak_, longest_, chart_, data_status_dict);
    ExtensionMethods::Shuffle(turtle_say_list);
    turtle_say_text->setText(turtle_say_list.empty() ? std::string() : ProfileRules::RemarkText(turtle_say_list.front()));
    LocaleFontApplier::ApplyFont(turtle_say_text);
}

// Measures inside a zero-delay callback, not at the call, and checks that the page still exists by
// then. Position 1 is the top of the content and 0 its foot.
void WindowProfileScript::ScrollToCheckin() {
    engine::Handle<WindowProfileScript> self(this);
    after(0, [self] {
        if (!self || !self->mainScrollRect || !self->checkinTarget) return;
        ScrollView* sv = self->mainScrollRect;
        const float contentH = sv->content ? sv->content->size().y : 0;
        const float viewH = sv->viewBounds().height;
        // Content that fits has nothing to scroll, and the division below would be by zero or
        // less.
        if (contentH - viewH <= 0) return;
        // The 112.5 is the space kept above the card. With a card at y -740, content of 5860 and a
        // view of 1900, n = 627.5 / 3960 = 0.158, so the scroll goes to 0.842.
        const float n = (-112.5f - self->checkinTarget->anchoredPosition.y) / (contentH - viewH);
        const float to = n < 0 ? 1.0f : 1.0f - std::min(n, 1.0f);
        self->tween(tweenVerticalNormalizedPosition(sv, to, 1.0f)).setEase(engine::Ease::InOutSine).setUpdate(true);
    });
}

void WindowProfileScript::ProcessReclaimCheckin() {
    using S = ReclaimCheckinPanleStatus;
    // CanReclaim is asked first, so Charged is shown just when the charge is there but a repair
    // isn't possible.
    SetReclaimCheckinPanel(CheckinReclaimController::CanReclaim() ? S::canReclaim
                           : CheckinReclaimController::Charged()  ? S::Charged
                                                                  : S::NotCharged);
}

// Sets the whole panel for one state, starting from hidden tint and use button and from buttons
// without actions. It runs again after a repair, and without removeAll a tap would then fire the
// old actions too.
void WindowProfileScript::SetReclaimCheckinPanel(ReclaimCheckinPanleStatus status) {
    using S = ReclaimCheckinPanleStatus;
    panelStatus = status;
    reclaimCheckin_RedBG->setActive(false);
    reclaimCheckin_UseButtonGO->setActive(false);
    reclaimCheckin_InfoButton->onClick.removeAll();
    reclaimCheckin_UseButton->onClick.removeAll();
    reclaimCheckin_InfoButton->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().openInfo(17);
    });
    // The text leaves room for the info button, or for the use button too.
    Node* box = reclaimCheckin_ContentText->node()->parent();
    // With the use button the inset is 332, so text ends at 723, before the button at 725. Without
    // it the inset is 140 and text ends at 915, before the info button at 935.
    RectTransform::of(box)->stretch(140, 0, 110 + (status == S::canReclaim ? 222 : 30), 0);
    std::string text;
    switch (status) {
        case S::None: break;
        case S::Charged: text = Localization::get("Statistic/ReclaimRain_Available"); break;
        case S::NotCharged:
            text = Localization::format("Statistic/ReclaimRain_NotAvailable",
                                        std::to_string(CheckinReclaimController::DOSES_PER_RECLAIM - CheckinReclaimController::Dose()));
            break;
        case S::canReclaim: {
            text = Localization::get("Statistic/ReclaimRain_Useable");
            engine::Handle<WindowProfileScript> self(this);
            reclaimCheckin_UseButton->onClick.add([self] {
                if (self) self->useRain();
            });
            // useRain switches this off, so the state turns it on again.
            reclaimCheckin_UseButton->interactable = true;
            reclaimCheckin_RedBG->setActive(true);
            reclaimCheckin_UseButtonGO->setActive(true);
            break;
        }
        case S::Reclaimed: text = Localization::get("Statistic/ReclaimRain_Used"); break;
    }
    reclaimCheckin_ContentText->setText(text);
    LocaleFontApplier::ApplyFont(reclaimCheckin_ContentText);
}

// Spends the rain. A refused repair ends here with nothing changed on the page. Otherwise the
// button goes dead and input is blocked before the animation starts, and blockHeld_ records that
// this page owes a release.
void WindowProfileScript::useRain() {
    SoundService::get().playClick();
    if (!CheckinReclaimController::ReclaimCheckin()) return;
    reclaimCheckin_UseButton->interactable = false;
    HubService::get().block(true);
    blockHeld_ = true;
    RefreshCheckinView();
}

// Plays the repair on yesterday's cell, then redraws after three seconds and decides whether a
// treasure follows. Both ways out of the callback end in releaseBlock.
void WindowProfileScript::RefreshCheckinView() {
    const engine::DateTime yesterday = now.addDays(-1);
    // The cell is there just when the calendar shows yesterday's month; on the 1st, yesterday lies
    // in the month before.
    if (yesterday.year == nowMonth.year && yesterday.month == nowMonth.month) {
        // With a month starting on weekday 3, the 14th is cell 3 + 14 - 1 = 16, the same place
        // ProcessCalendar gives it.
        const size_t cell = static_cast<size_t>(nowMonth.dayOfWeek() + yesterday.day - 1);
        if (cell < date_Status_Scripts.size()) date_Status_Scripts[cell]->PlayReclaimAnimation();
    }
    SoundService::get().playEffect("waterdrop_all", 1);
    after(3.0, [this] {
        SetTitleAndCheckInfos();
        ProcessCalendar();
        SetReclaimCheckinPanel(ReclaimCheckinPanleStatus::Reclaimed);
        bool today = false;
        int streak = 0;
        GameManager::GetLoginDays(today, streak);
        // 0 % 7 is 0 too, so an empty streak is ruled out on its own; 7, 14 and 21 go on to the
        // treasure.
        if (streak == 0 || streak % 7 != 0) {
            releaseBlock();
            return;
        }
        // The repair completed a cycle of seven days: the day-seven treasure.
        HubService::get().busy(HubService::Busy::Show);
        // Input stays blocked during this second as well, and is given back after the overlay has
        // been asked for.
        after(1.0, [this] {
            HubService::get().busy(HubService::Busy::Close);
            HubService::get().openHalf("checkoverlay");
            releaseBlock();
        });
    });
}

// blockHeld_ makes a second call do nothing: one block(true) is answered by one block(false),
// whether the callback or onDestroy comes first.
void WindowProfileScript::releaseBlock() {
    if (!blockHeld_) return;
    blockHeld_ = false;
    HubService::get().block(false);
}

void WindowProfileScript::onDestroy() {
    // A page closed mid-way (a reload) gives the input back.
    releaseBlock();
}
