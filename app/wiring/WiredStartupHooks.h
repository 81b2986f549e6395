#pragma once
#include "app/core/StartupHooks.h"

// The start-up's calls to sound, the hub, the orchard and its turtles.
class WiredStartupHooks : public StartupHooks {
public:
    void loadSoundAssets() override;
    void startBackgroundMusic(int orchardId) override;
    void fadeMusic(float value, float seconds) override;
    void changeSceneBackground(int orchardId) override;
    // The arrow to the orchard tour, hidden once the tour was opened.
    void setOrchardArrowVisible(bool shown) override;
    void checkNewsAndRewards(bool checkNews) override;
    void openWindow(const std::string& key) override;
    // The hub fades the start loading screen out.
    void closeLoadingStart(bool returning) override;
    void initializePets(int orchardId) override;
    void initializePlots(int orchardId) override;
    int plotLoadingNum() const override;
    // A dialog: what was kept, and for a logged-in learner the account's copy to restore.
    void offerStoreRecovery(bool loggedIn, bool salvaged, int kept) override;
    void logEventCounter(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& parameters) override;
};
