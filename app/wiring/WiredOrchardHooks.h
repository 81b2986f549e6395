#pragma once
#include "app/orchard/OrchardHooks.h"

// The orchard's calls to the cloud upload and the hub. The course window is
// not built yet: opening a course keeps the default (nothing opens).
class WiredOrchardHooks : public OrchardHooks {
public:
    void realTimeBackup() override;
    void showBulletScreen(const std::string& text) override;
    bool homeBarShown() const override;
    bool rewardPopupQueued() const override;
    void showQueuedPopups(float delay) override;
};
