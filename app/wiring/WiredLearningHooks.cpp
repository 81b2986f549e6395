/*
 * Passes a session's calls to the plot tiles, the hub's queue of half windows and the sound
 * manager. These are reached through global instances tested at the moment of the call, and a
 * missing one turns the call into a no-op. The plot-data flag is static, so it can be read and set
 * without an orchard.
 */
#include "app/wiring/WiredLearningHooks.h"

#include "app/core/Data_Plot.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIController.h"

bool WiredLearningHooks::hasPlotData() const { return PlotManager::hasPlotData; }

void WiredLearningHooks::setHasPlotData(bool has) { PlotManager::hasPlotData = has; }

void WiredLearningHooks::changePlotStatus(Data_Plot& plot, int from, int to) {
    // The test below compares addresses, not ids: a copy of the record with plot_id 3 finds tile 3
    // but is not element 3 of the list, so nothing plays. The list is indexed only once a tile was
    // found for the id.
    PlotScript* tile = PlotManager::me ? PlotManager::me->tile(plot.plot_id) : nullptr;
    // Only the tile that shows this very record; the session stored it already.
    if (tile && &PlotManager::me->all_plot_datas[static_cast<size_t>(plot.plot_id)] == &plot)
        tile->PlayPlotStatusChange(from, to);
}

void WiredLearningHooks::addHalfWindowToCache(const std::string& key) {
    if (UIController::me) UIController::me->AddHalfWindowToCache(key);
}

void WiredLearningHooks::checkAndShowCachedHalfWindow(float delay) {
    if (UIController::me) UIController::me->CheckAndShowCachedHalfWindow(delay);
}

void WiredLearningHooks::checkPostSessionHalfPage() {
    if (UIController::me) UIController::me->CheckPostSessionHalfPage();
}

void WiredLearningHooks::cancelPendingPostSessionMessage() {
    if (UIController::me) UIController::me->CancelPendingPostSessionMessage();
}

void WiredLearningHooks::playEffect(const std::string& key, float volume) {
    if (SoundManager* sound = SoundManager::me.get()) sound->PlaySoundEffect(key, volume);
}

void WiredLearningHooks::stopAllSoundEffects() {
    if (SoundManager* sound = SoundManager::me.get()) sound->StopAllCurrentSoundEffect();
}

void WiredLearningHooks::fadeMusic(float value, float duration) {
    if (SoundManager* sound = SoundManager::me.get()) sound->FadeBGMvalue(value, duration, true);
}
