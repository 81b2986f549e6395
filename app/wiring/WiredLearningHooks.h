#pragma once
#include "app/learning/LearningHooks.h"

// A course session's calls to the orchard's flags and plot tiles, the hub's
// popup queue and sound.
class WiredLearningHooks : public LearningHooks {
public:
    bool hasPlotData() const override;
    void setHasPlotData(bool has) override;
    // The orchard's tile of the plot plays the change (and stores the plot).
    void changePlotStatus(Data_Plot& plot, int from, int to) override;
    void addHalfWindowToCache(const std::string& key) override;
    void checkAndShowCachedHalfWindow(float delay) override;
    void checkPostSessionHalfPage() override;
    void cancelPendingPostSessionMessage() override;
    void playEffect(const std::string& key, float volume) override;
    void stopAllSoundEffects() override;
    void fadeMusic(float value, float duration) override;
};
