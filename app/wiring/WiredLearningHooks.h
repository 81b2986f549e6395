#pragma once
#include "app/learning/LearningHooks.h"

// A course session's calls to the orchard's flags, the hub's popup queue and
// sound. The plot tile's change keeps the default (storing only) until the
// course window plays it.
class WiredLearningHooks : public LearningHooks {
public:
    bool hasPlotData() const override;
    void setHasPlotData(bool has) override;
    void addHalfWindowToCache(const std::string& key) override;
    void checkAndShowCachedHalfWindow(float delay) override;
    void checkPostSessionHalfPage() override;
    void cancelPendingPostSessionMessage() override;
    void playEffect(const std::string& key, float volume) override;
    void stopAllSoundEffects() override;
    void fadeMusic(float value, float duration) override;
};
