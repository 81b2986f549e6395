#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Node;
}

// The window hub's facade: windows by key, the popup queue, the busy
// overlay, the floating message, the start-up's screens and the reload.
// The hub registers its implementation when it is built; without one
// (subsystems tested alone) every call does nothing and every question
// answers "no".
class HubService : public engine::Service {
public:
    enum class Busy { Show, Error, Close };

    // A window or half window by its key ("info_seedandfruit", "login_email").
    virtual void openWindow(const std::string& /*key*/) {}
    virtual void openHalf(const std::string& /*key*/) {}
    virtual bool hasHalfWindowOpen() const { return false; }
    // The popup queue: a half by key waits for its turn; the queued ones
    // show after `delay` seconds.
    virtual void queuePopup(const std::string& /*key*/) {}
    virtual void showQueuedPopups(float /*delay*/) {}
    // A check-in, first-sowing or post-session popup waits in the queue.
    virtual bool rewardPopupQueued() const { return false; }
    // The post-session message gate, started after a session (not waited
    // for), or cancelled when the session ends otherwise.
    virtual void checkPostSessionPage() {}
    virtual void cancelPostSessionPage() {}
    // The busy overlay: spinner, its error panel, closed.
    virtual void busy(Busy /*state*/) {}
    // The floating message line.
    virtual void showBulletScreen(const std::string& /*text*/) {}
    // The home screen's bar is up (the turtle's harvests then fly).
    virtual bool homeBarShown() const { return false; }
    // The rating dialog is open (the orchard's camera then stays off after a harvest).
    virtual bool rateDialogOpen() const { return false; }
    // The orchard switched: the home screen's title and fruit pictures follow it.
    virtual void orchardChanged(int /*orchardId*/) {}
    // The profile button's checked-in look, and the no-sync button.
    virtual void setProfileImage(bool /*checkedInToday*/) {}
    virtual void setNoSyncButton(bool /*shown*/) {}
    // The back key's quit confirmation (half "suretoquit", type 3).
    virtual void openSureToQuit() {}
    // The sound pack download dialog, a permanent object of the hub.
    virtual void openDownloadSound() {}
    // The start-up's screens: an orchard's scenery, the start loading screen
    // closed (`returning`: a returning learner's, which disarms the watchdog
    // first), the start-up popups.
    virtual void changeSceneBackground(int /*orchardId*/) {}
    virtual void closeLoadingStart(bool /*returning*/) {}
    virtual void checkNewsAndRewards(bool /*checkNews*/) {}
    // The settings, the language and the scene reloaded from the stored data
    // (after a restore or a login that brought data back).
    virtual void reloadAfterRestore() {}
    // The orchard's title board, which rises as the first-run road slides away.
    virtual engine::Node* orchardBoard() const { return nullptr; }
    // The celebration's confetti and fireworks.
    virtual void playCelebration() {}
    // Ends the app (the quit confirmation's yes).
    virtual void quitApp() {
        if (auto* e = engine::Engine::currentOrNull()) e->requestQuit();
    }

    static HubService& get() { return engine::serviceOrDefault<HubService>(); }
};
