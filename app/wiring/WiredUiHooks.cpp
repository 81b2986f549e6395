/*
 * Carries the hub's requests to sound, the orchard and account deletion. A sound manager, camera,
 * plot manager or counter display that does not exist is skipped, while the pet manager comes from
 * get() and is called without a test.
 */
#include "app/wiring/WiredUiHooks.h"

#include "app/cloud/AccountDeletion.h"
#include "app/orchard/Half_Info_SeedAndFruit.h"
#include "app/orchard/OrchardCamera.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/ValueShowScript.h"
#include "app/sound/SoundManager.h"

void WiredUiHooks::playEffect(const std::string& name, float volume, float pitch) {
    if (SoundManager* sound = SoundManager::me.get()) sound->PlaySoundEffect(name, volume, pitch);
}

void WiredUiHooks::fadeMusic(float value, float seconds) {
    if (SoundManager* sound = SoundManager::me.get()) sound->FadeBGMvalue(value, seconds, true);
}

void WiredUiHooks::setTouchCamera(bool on, bool release) {
    if (!OrchardCamera::me) return;
    OrchardCamera::me->panEnabled = on;
    // Turning panning off lets go of the camera whatever `release` says: (false, false) and (true,
    // true) both release, (true, false) only switches panning on.
    if (!on || release) OrchardCamera::me->release();
}

void WiredUiHooks::hideOrchardMarkers() {
    if (PlotManager::me) PlotManager::me->ShowOrHideMark_Plot(false, -1);
    PetManager::get().ShowOrHideMark_Turtle(false);
}

void WiredUiHooks::reloadOrchard(int orchardId) {
    // The pets are initialized first, and even when there is no plot manager.
    PetManager::get().Initialize(orchardId);
    if (PlotManager::me) PlotManager::me->Initialize(orchardId);
}

void WiredUiHooks::reloadSoundAssets() {
    if (SoundManager* sound = SoundManager::me.get()) sound->LoadSoundAsset();
}

void WiredUiHooks::refreshCounters() {
    if (ValueShowScript::me) ValueShowScript::me->RefreshText();
}

void WiredUiHooks::setSeedAndFruitInfo(bool isSeed) { Half_Info_SeedAndFruit::isSeed = isSeed; }

void WiredUiHooks::deleteAccount(std::function<void(bool ok)> done) {
    // The caller's callback moves into the lambda, so it lives until the deletion reports back.
    // Outcomes other than Deleted reach it as plain false, without the reason.
    AccountDeletion::DeleteAccount(nullptr, [done = std::move(done)](AccountDeletion::Outcome outcome) {
        if (done) done(outcome == AccountDeletion::Outcome::Deleted);
    });
}
