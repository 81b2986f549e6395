#pragma once
#include "app/orchard/OrchardHooks.h"

// The orchard's calls to the cloud upload, the hub and the course window.
class WiredOrchardHooks : public OrchardHooks {
public:
    // The plot sheet's sow, water, review and list buttons.
    void openCourse(int plotId, int learnType) override;
    void realTimeBackup() override;
    void showBulletScreen(const std::string& text) override;
    bool homeBarShown() const override;
    bool rewardPopupQueued() const override;
    void showQueuedPopups(float delay) override;
};
