#pragma once
#include "app/ui/UiHooks.h"

// The hub's calls to sound, the orchard and its touch camera.
class WiredUiHooks : public UiHooks {
public:
    void playEffect(const std::string& name, float volume, float pitch = 1) override;
    void fadeMusic(float value, float seconds) override;
    void setTouchCamera(bool on, bool release = false) override;
    void hideOrchardMarkers() override;
    // The warm reload: turtles then plots, the voice packs, the counters.
    void reloadOrchard(int orchardId) override;
    void reloadSoundAssets() override;
    void refreshCounters() override;
    void setSeedAndFruitInfo(bool isSeed) override;
    // The confirmation dialog's delete action: the account's deletion in the cloud.
    void deleteAccount(std::function<void(bool ok)> done) override;
};
