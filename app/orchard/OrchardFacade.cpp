/*
 * Passes each orchard call on to the object in the scene that does the work: the plot manager, the
 * camera or the counters, each reached through its static `me` pointer. It keeps no state of its
 * own. Where a call goes through `me`, the pointer is tested first, so with no orchard built the
 * call does nothing and its result is a neutral one: null, 0, false or an empty span. The turtles
 * go through PetManager::get(), and a few shared flags are statics of their classes, so these work
 * without that test.
 */
#include "app/orchard/OrchardFacade.h"

#include "engine/ui/RectTransform.h"

#include "app/core/GameManager.h"

#include "app/orchard/Half_Info_SeedAndFruit.h"
#include "app/orchard/OrchardCamera.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "app/orchard/ValueShowScript.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

void OrchardFacade::loadPets(int orchardId) { PetManager::get().Initialize(orchardId); }

void OrchardFacade::loadPlots(int orchardId) {
    if (PlotManager::me) PlotManager::me->Initialize(orchardId);
    else engine::Log::tagged(engine::LogLevel::Warning, "Orchard", "no plot manager in the scene; the plots are not loaded");
}

// Without an orchard nothing is loading: the start-up must not wait on it.
bool OrchardFacade::isLoadingStart() const { return PlotManager::me && PlotManager::isLoadingStart(); }

int OrchardFacade::loadingSteps() const { return PlotManager::loadingNum(); }

// The span is a view of the manager's own records, not a copy: writing through it changes the
// orchard, and it must not be kept after the manager is gone.
std::span<Data_Plot> OrchardFacade::plots() {
    // Before the first load the records are blank placeholders, not the orchard.
    if (!PlotManager::me || Data_Plot::orchard_id < 0) return {};
    return PlotManager::me->all_plot_datas;
}

bool OrchardFacade::hasPlotData() const { return PlotManager::hasPlotData(); }

// PlotManager::hasPlotData() returns a reference, so this assignment changes the same flag that
// hasPlotData() reads.
void OrchardFacade::setHasPlotData(bool has) { PlotManager::hasPlotData() = has; }

void OrchardFacade::playPlotStatusChange(Data_Plot& plot, int from, int to) {
    // The tile is looked up first because a null tile ends the test below before plot_id is used
    // as an index. The test then compares addresses, not ids, so a copy of a record plays nothing
    // even when its id has a tile.
    PlotScript* tile = PlotManager::me ? PlotManager::me->tile(plot.plot_id) : nullptr;
    // Only the tile that shows this very record; the session stored it already.
    if (tile && &PlotManager::me->all_plot_datas[static_cast<size_t>(plot.plot_id)] == &plot)
        tile->PlayPlotStatusChange(from, to);
}

void OrchardFacade::speedUpAllPlots() {
    if (PlotManager::me) PlotManager::me->SpeedUpAllPlot();
}

void OrchardFacade::godUpdateAllShowTime() {
    if (PlotManager::me) PlotManager::me->GodUpdateAllShowTime();
}

void OrchardFacade::setTouchCamera(bool on, bool release) { OrchardCamera::SetTouch(on, release); }

void OrchardFacade::cameraBackFromWindow(bool clampForTablet, float seconds) {
    if (!OrchardCamera::me) return;
    if (clampForTablet) OrchardCamera::me->ClampTabletLeft();
    OrchardCamera::me->MoveToRestHeight(seconds);
}

// An orchard comes into view from its first plots, as it did at the start,
// not wherever the last orchard was panned to.
void OrchardFacade::recentreCamera() {
    // Both the camera and its field are needed, as a camera can exist before its field is set.
    if (!OrchardCamera::me || !OrchardCamera::me->field) return;
    engine::ui::RectTransform::of(OrchardCamera::me->field)->anchoredPosition.x = 0;
    OrchardCamera::me->clamp();
}

void OrchardFacade::cameraZoomIn(float fieldX, float orthoSize) {
    if (OrchardCamera::me) OrchardCamera::me->ZoomOnto(fieldX, orthoSize);
}

void OrchardFacade::cameraZoomOut() {
    if (OrchardCamera::me) OrchardCamera::me->ZoomBack(GameManager::TheDevice == 1);
}

void OrchardFacade::cameraBackInside(float seconds) {
    if (OrchardCamera::me) OrchardCamera::me->GlideInside(seconds);
}

engine::Node* OrchardFacade::fieldLayer() const { return OrchardCamera::me ? OrchardCamera::me->field : nullptr; }

// The counters are found by node name, so these two strings must stay equal to the names given
// where the counters are built.
engine::Node* OrchardFacade::counter(bool isSeed) const {
    return ValueShowScript::me ? ValueShowScript::me->node()->find(isSeed ? "Seed_Button" : "Fruit_Button") : nullptr;
}

std::string OrchardFacade::fruitSprite(int orchardId) const { return PlotScript::fruitSprite(orchardId); }

float OrchardFacade::cameraPanX() const { return OrchardCamera::me ? OrchardCamera::me->panFromLeft() : 0; }

float OrchardFacade::cameraCellX() const { return OrchardCamera::me ? OrchardCamera::me->cameraCells().x : 0; }

void OrchardFacade::markPressOnPlotOrTurtle(bool down) { PlotBottomModalScript::DownOnPlotOrTurtle() = down; }

void OrchardFacade::hideMarkers() {
    if (PlotManager::me) PlotManager::me->ShowOrHideMark_Plot(false, -1);
    // This runs even without a plot manager, so the turtles' markers do not depend on the plots
    // being there.
    PetManager::get().ShowOrHideMark_Turtle(false);
}

void OrchardFacade::enableMarkerTouches() {
    if (PlotManager::me) PlotManager::me->EnableDetectTouch();
}

void OrchardFacade::showCounters(bool shown) {
    if (!ValueShowScript::me) return;
    engine::Node* n = ValueShowScript::me->node();
    auto* group = n->getComponent<engine::ui::CanvasGroup>();
    // The group is added at the first fade and found again by later ones.
    if (!group) group = n->addComponent<engine::ui::CanvasGroup>();
    // A fade still running is stopped first; otherwise a quick hide and show would leave two
    // tweens writing the same alpha. setTarget below ties the new tween to the group, which is how
    // the next call finds it here.
    engine::TweenManager::get().killAll(group);
    engine::ui::tweenAlpha(group, shown ? 1.0f : 0.0f, 0.125f).setTarget(group);
}

void OrchardFacade::refreshCounters() {
    if (ValueShowScript::me) ValueShowScript::me->RefreshText();
}

// The added amount is shown at once, not when the flight ends. The caller gets the flight's length
// to time what follows, and 0 means there is nothing to wait for.
float OrchardFacade::flyStoredFruit(engine::Vec2 from, int amount) {
    if (!ValueShowScript::me) return 0;
    const float flight = ValueShowScript::me->FlyReward(from, amount);
    ValueShowScript::me->ShowAddValue(amount);
    return flight;
}

bool OrchardFacade::pressBeganOnPlotOrTurtle() const { return PlotBottomModalScript::DownOnPlotOrTurtle(); }

void OrchardFacade::showFruitChange(int delta) {
    if (!ValueShowScript::me) return;
    ValueShowScript::me->RefreshText();
    ValueShowScript::me->ShowAddValue(delta);
}

// Returns the duration asked for, not a measured one, so a caller can wait on the result in both
// cases: 0 when no camera moves.
float OrchardFacade::moveCameraToCellX(float x, float seconds) {
    if (!OrchardCamera::me) return 0;
    OrchardCamera::me->MoveToCellX(x, seconds);
    return seconds;
}

void OrchardFacade::setSeedAndFruitInfo(bool isSeed) { Half_Info_SeedAndFruit::isSeed() = isSeed; }

void OrchardFacade::killTimers() {
    if (PlotManager::me) PlotManager::me->KillAllTweener();
}

void OrchardFacade::pauseUpload(bool pause) {
    if (PlotManager::me) PlotManager::me->PauseOrResumeRealtimeBackupTimer(pause);
}

bool OrchardFacade::isPetWork(int petId) const { return PetManager::get().IsPetWork(petId); }
