/*
 * Builds and runs the sheet for one plot, either as content of the hub's shared bottom sheet or,
 * without one, as a node that slides itself. Open fills the widgets from the plot and marks it in
 * the field; a tap beside the sheet, an action button or the end of the countdown closes it. In
 * the hub, onDisable cleans up once the content is hidden; alone, close() does so before the
 * slide. isClose is set as soon as a close begins here, while focus_plot_id returns to -1 only in
 * that clean-up or on destruction.
 */
#include "app/orchard/PlotBottomModalScript.h"

#include <string>

#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/orchard/FieldProgressScript.h"
#include "app/learning/CourseService.h"
#include "app/sound/SoundService.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "app/ui/HubService.h"
#include "app/ui/effects/Effect_BottomModalFieldScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Node;

namespace {
constexpr float kHeight = 720;
constexpr float kHandleRoom = 80;
constexpr float kSlide = 0.25f;
// The index is both the button's and the learnType handed to the course service, so the order must
// not change on its own.
const char* kActionTerms[4] = {"Orchard/Sheet_Sow", "Orchard/Sheet_Water", "Orchard/Sheet_Review", "Orchard/Sheet_List"};

}  // namespace

PlotBottomModalScript* PlotBottomModalScript::create(Node* parent) {
    // The content of the hub's bottom sheet, which slides it in and out and
    // which every "close the bottom sheet" closes; alone (no hub) it slides itself.
    Node* hubSheet = HubService::get().bottomSheetPanel();
    Node* n = parent->createChild("PlotBottomModal");
    auto* rt = ui::RectTransform::ensure(n);
    rt->setAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->setHeight(kHeight);
    rt->anchoredPosition = {0, 0};
    auto* bg = n->addComponent<ui::Image>();
    // In the hub's sheet the sheet is the paper; the content only takes its taps.
    bg->color = hubSheet ? engine::Color(1, 1, 1, 0) : engine::Color(0.99f, 0.97f, 0.91f);
    bg->cornerRadius = 40;
    auto* s = n->addComponent<PlotBottomModalScript>();
    // Its content fades in just after the sheet starts to rise, each time it opens.
    n->addComponent<Effect_BottomModalFieldScript>()->CG = n->addComponent<ui::CanvasGroup>();
    s->inHub_ = hubSheet != nullptr;
    // Presses are tested against the whole hub sheet, so its handle and edges count as the sheet
    // too, not just this content.
    s->tapRoot_ = hubSheet ? hubSheet : n;
    s->titleText_ = OrchardUi::centredLabel(n, "TitleText", "", 52, engine::Color(0.3f, 0.22f, 0.12f), {0, 280}, 700);
    s->progress_ = FieldProgressScript::create(n, 700);
    ui::RectTransform::of(s->progress_->node())->anchoredPosition = {0, 190};
    Node* groundNode = n->createChild("Ground");
    s->ground_ = groundNode->addComponent<ui::Image>();
    s->ground_->raycastTarget = false;
    s->ground_->rectTransform()->sizeDelta = {200, 200};
    s->ground_->rectTransform()->anchoredPosition = {-380, 20};
    s->waterText_ =
        OrchardUi::centredLabel(n, "WaterCountDownText", "", 44, engine::Color(0.2f, 0.45f, 0.2f), {120, 20}, 700);
    s->dayBadge_ = ui::UiFactory::image(n, "DayInfo", engine::Color(0.95f, 0.75f, 0.2f), {110, 70})->node();
    ui::RectTransform::of(s->dayBadge_)->anchoredPosition = {-260, 110};
    s->dayBadge_->getComponent<ui::Image>()->cornerRadius = 35;
    s->dayText_ = OrchardUi::centredLabel(s->dayBadge_, "DayInfoText", "0", 40, engine::Color::white(), {0, 0}, 110);
    s->dayText_->raycastTarget = false;
    // The badge explains itself in the hub's bubble.
    s->dayBadge_->addComponent<ui::Button>()->onClick.add([s] { s->OpenDayInfo(); });
    // Buttons 0 to 2 share one place, since Open shows at most one of them. Button 3 stands to
    // their right: centres 380 apart and widths of 320 leave a gap of 60.
    const float xs[4] = {-120, -120, -120, 260};
    for (int i = 0; i < 4; ++i) {
        s->buttons_[i] = ui::UiFactory::button(n, std::string("Button_") + std::to_string(i), "", {320, 120});
        ui::RectTransform::of(s->buttons_[i]->node())->anchoredPosition = {xs[i], -160};
        s->buttons_[i]->onClick.add([s, i] { s->action(i); });
    }
    // Built where it is awake, then moved into the (closed) hub sheet, which
    // takes the content's height and room for its handle: the field's lowest
    // row stays in view.
    if (hubSheet) {
        n->setParent(hubSheet);
        ui::RectTransform::of(hubSheet)->sizeDelta.y = kHeight + kHandleRoom;
    } else {
        n->setActive(false);
    }
    return s;
}

void PlotBottomModalScript::awake() { me = this; }

void PlotBottomModalScript::onDestroy() {
    stopCountdown();
    // Only the current instance clears the pointer, so an older sheet destroyed after a new one
    // woke leaves the new one registered.
    if (me == this) me = nullptr;
    focus_plot_id() = -1;
}

void PlotBottomModalScript::onDisable() {
    // Closed, by whoever closed the sheet.
    stopCountdown();
    isClose = true;
    // After close() the focus is already -1 and this is skipped; it matters when the hub hides the
    // sheet, since nothing else removes the plot's mark then.
    if (focus_plot_id() >= 0) {
        focus_plot_id() = -1;
        if (PlotManager::me) PlotManager::me->ShowOrHideMark_Plot(false, -1);
    }
}

// In the hub this content can stay active while a parent is hidden, so the whole hierarchy counts;
// alone, its own switch decides.
bool PlotBottomModalScript::shown() const { return inHub_ ? node()->activeInHierarchy() : node()->activeSelf(); }

void PlotBottomModalScript::CloseAnySheet() {
    // Goes straight to the hub, past the isClose check, so the shared sheet also closes when it
    // shows something other than a plot.
    if (me && me->inHub_) HubService::get().closeBottomSheet();
    else if (me) me->CheckAndCloseBottomModal();
}

void PlotBottomModalScript::RefreshShown() {
    if (focus_plot_id() < 0 || isClose || !plot_data_ref || !shown()) return;
    const Data_Plot& p = *plot_data_ref;
    // Another status (dried while the app was away, watered) or level: filled anew, in place.
    if (p.status != shownStatus_ || p.level != shownLevel_) {
        Open(plot_data_ref, tile_);
        return;
    }
    if (p.status == Data_Plot::Green) {
        // Restarts only the count, from the clock; the one-second timer that Open made keeps
        // running and steps the new values.
        countdown_.start(p.next_water_timestamp, StoreClock::now());
        waterText_->setText(countdown_.text());
    }
    ProcessDayInfo(p);
}

void PlotBottomModalScript::Open(Data_Plot* plot, PlotScript* tile) {
    // A timer left from the plot shown before would go on stepping for the new one, and
    // startCountdown would overwrite its handle.
    stopCountdown();
    // First, since a sheet that still slid away opens anew (and forgets its plot).
    if (inHub_) {
        HubService::get().openBottomSheet();
        // The shared sheet shows this plot now, not a turtle.
        if (Node* turtle = tapRoot_->find("TurtleBottomModal")) turtle->setActive(false);
        node()->setActive(true);
    }
    tapBeside_.reset();
    isClose = false;
    DownOnPlotOrTurtle() = false;
    // Kept so that RefreshShown can tell a plot that only needs new numbers from one whose sheet
    // must be filled again.
    shownStatus_ = plot->status;
    shownLevel_ = plot->level;
    focus_plot_id() = plot->plot_id;
    plot_data_ref = plot;
    tile_ = tile;
    PetManager::get().ShowOrHideMark_Turtle(false);
    if (PlotManager::me) PlotManager::me->ShowOrHideMark_Plot(true, plot->plot_id);

    // Plot ids count from 0 but are shown from 1: plot_id 4 reads as 5.
    titleText_->setText("[ " + engine::Localization::get("ObjectInScene/地塊") + std::to_string(plot->plot_id + 1) + " ]");
    progress_->SetStatus(plot->level, false, plot->status == Data_Plot::Brown || plot->status == Data_Plot::Yellow);
    // The terms are looked up at each opening, so they follow the current language. Every button
    // starts hidden, and the switch below turns on those the status allows.
    for (int i = 0; i < 4; ++i) {
        buttons_[i]->node()->getComponentInChildren<ui::Label>(true)->setText(engine::Localization::get(kActionTerms[i]));
        buttons_[i]->node()->setActive(false);
    }
    waterText_->node()->setActive(false);
    ground_->setSprite(PlotScript::groundSprite(plot->status));
    switch (plot->status) {
        case Data_Plot::Brown:
            buttons_[0]->node()->setActive(true);
            buttons_[3]->node()->setActive(true);
            break;
        case Data_Plot::Green:
            // This also shows button 3, the one action a green plot offers.
            startCountdown();
            break;
        case Data_Plot::Yellow:
            buttons_[1]->node()->setActive(true);
            break;
        // Takes every status not named above, Blue among them: review and list.
        default:
            buttons_[2]->node()->setActive(true);
            buttons_[3]->node()->setActive(true);
            break;
    }
    ProcessDayInfo(*plot);
    if (!inHub_ && !node()->activeSelf()) {
        node()->setActive(true);
        auto* rt = ui::RectTransform::of(node());
        // Starts one sheet height below its resting place, out of view, and rises from there.
        rt->anchoredPosition = {0, -kHeight};
        ui::tweenAnchoredY(rt, 0, kSlide).setEase(engine::Ease::OutCubic);
    }
}

void PlotBottomModalScript::startCountdown() {
    // Needs plot_data_ref, which Open has set by now. The count never starts below 1, so even an
    // overdue plot shows one second before the first step dries it.
    countdown_.start(plot_data_ref->next_water_timestamp, StoreClock::now());
    buttons_[3]->node()->setActive(true);
    waterText_->node()->setActive(true);
    waterText_->setText(countdown_.text());
    timerTweener = ObjectInSceenInfo::getTweener(1);
    // The callback uses this object, so the endless tween is linked to the node and ends with it.
    timerTweener.setLink(*node()).setLoops(-1).onStepComplete([this] { countdownStep(); });
}

// Runs once a second. At the deadline the plot's data is dried first and the tile is told
// afterwards; tile_ is tested last in that condition, so the data changes even when there is no
// tile to redraw.
void PlotBottomModalScript::countdownStep() {
    if (!countdown_.step(StoreClock::now())) {
        waterText_->setText(countdown_.text());
        return;
    }
    // The tween loops without end, so it has to be stopped here or the deadline would be handled
    // again a second later.
    stopCountdown();
    // The water timer (or a session) may have changed the plot already.
    if (plot_data_ref && PlotCountdown::DryAtDeadline(*plot_data_ref) && tile_)
        tile_->ChangePlotStatus(Data_Plot::Green, Data_Plot::Yellow);
    // Closes even if the plot had already changed, since there is nothing left to count.
    CheckAndCloseBottomModal();
}

void PlotBottomModalScript::stopCountdown() {
    ObjectInSceenInfo::KillTweener(timerTweener);
    timerTweener = {};
}

void PlotBottomModalScript::ProcessDayInfo(const Data_Plot& plot) {
    if (plot.status != Data_Plot::Yellow && plot.status != Data_Plot::Blue) {
        dayBadge_->setActive(false);
        DayInfoDay = 0;
        return;
    }
    // Whole days since next_water_timestamp, rounded down: 200000 seconds / 86400 gives 2, and
    // less than a day gives 0.
    const int64_t days = PlotDaysWaiting(plot, StoreClock::now());
    dayBadge_->getComponent<ui::Image>()->color =
        plot.status == Data_Plot::Yellow ? engine::Color(0.93f, 0.72f, 0.18f) : engine::Color(0.25f, 0.55f, 0.85f);
    dayText_->setText(Utilities::FormatQuantity(days));
    dayBadge_->setActive(true);
    // Kept for OpenDayInfo, so the bubble names the same number as the badge even if another day
    // has passed since.
    DayInfoDay = static_cast<int>(days);
}

void PlotBottomModalScript::OpenDayInfo() {
    if (!plot_data_ref || !dayBadge_->activeSelf()) return;
    // The badge is up only for Yellow and Blue, so anything but Yellow means Blue here.
    const int kind = plot_data_ref->status == Data_Plot::Yellow ? 1 : 2;
    if (!HubService::get().showInfoBubble(dayBadge_, kind, DayInfoDay))
        engine::Log::tagged(engine::LogLevel::Warning, "PlotSheet", "no info bubble to open");
}

void PlotBottomModalScript::CheckAndCloseBottomModal() {
    if (isClose || !shown()) return;
    // Set before the slide starts, so that further calls during it return at the check above.
    isClose = true;
    stopCountdown();
    if (inHub_) HubService::get().closeBottomSheet();
    else close();
}

void PlotBottomModalScript::close() {
    stopCountdown();
    // Cleared before the slide, so isOpen turns false at once and onDisable finds no focus left to
    // reset when the node is hidden.
    focus_plot_id() = -1;
    if (PlotManager::me) PlotManager::me->ShowOrHideMark_Plot(false, -1);
    auto* rt = ui::RectTransform::of(node());
    ui::tweenAnchoredY(rt, -kHeight, kSlide).setEase(engine::Ease::InCubic).onComplete([this] {
        // Reopened while it slid out: stay.
        if (focus_plot_id() < 0) node()->setActive(false);
    });
}

void PlotBottomModalScript::action(int learnType) {
    if (!plot_data_ref) return;
    SoundService::get().playClick();
    // Copied, because the course opens after the sheet has gone, when plot_data_ref may already
    // point to another plot.
    const int id = plot_data_ref->plot_id;
    auto openCourse = [id, learnType] { CourseService::get().open(id, learnType); };
    if (inHub_) {
        // The course opens once the sheet has gone.
        if (isClose) return;
        isClose = true;
        // Repeats what CheckAndCloseBottomModal does instead of calling it, because the hub has to
        // be given the callback to run after its sheet has closed.
        stopCountdown();
        HubService::get().closeBottomSheet(openCourse);
        return;
    }
    CheckAndCloseBottomModal();
    // Waits as long as the slide out takes, a quarter of a second, so the course doesn't open over
    // a moving sheet.
    ObjectInSceenInfo::getTweener(kSlide).onComplete(openCourse);
}

void PlotBottomModalScript::update() {
    if (isClose) return;
    // While the hub is blocked, presses are not followed, so a tap meant for whatever covers the
    // orchard doesn't close the sheet.
    if (HubService::get().blocked()) return;
    using Press = TapBesideSheet::Press;
    auto& input = engine::Engine::current().service<engine::Input>();
    // The sheet is tested first, so a press on it counts as its own even with a plot underneath. A
    // press on a plot or turtle is reported apart from one beside, as those take the tap
    // themselves.
    const bool close = tapBeside_.step(input, static_cast<float>(engine::Engine::current().time().deltaTime), [&] {
        if (TapBesideSheet::pointerOver(input, tapRoot_)) return Press::OnSheet;
        return DownOnPlotOrTurtle() ? Press::OnPlotOrTurtle : Press::Beside;
    });
    // The flag lasts for one press: the step above reads it first, then the release clears it for
    // the next.
    if (input.pointerUpThisFrame()) DownOnPlotOrTurtle() = false;
    if (close) CheckAndCloseBottomModal();
}
