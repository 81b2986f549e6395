#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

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
    // A turtle's game window by key ("rps"), over the orchard.
    virtual void openActivity(const std::string& /*key*/) {}
    // A right-hand panel by key; over the activity layer, from a page on it.
    virtual void openRight(const std::string& /*key*/) {}
    virtual void openRightOverActivity(const std::string& /*key*/) {}
    // Closes the right panel on top (its back button).
    virtual void closeTopRight() {}
    virtual bool hasHalfWindowOpen() const { return false; }
    // The half window on top of the others (the one the back key speaks to), or none.
    virtual engine::Node* topHalf() const { return nullptr; }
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
    // The busy overlay for `seconds` with input held, then `then` (at once without a hub).
    virtual void busyFor(float /*seconds*/, std::function<void()> then = {}) {
        if (then) then();
    }
    // The floating message line.
    virtual void showBulletScreen(const std::string& /*text*/) {}
    // The home screen's bar is up (the turtle's harvests then fly).
    virtual bool homeBarShown() const { return false; }
    // The rating dialog is open (the orchard's camera then stays off after a harvest).
    virtual bool rateDialogOpen() const { return false; }
    // The orchard switched: the home screen's title and fruit pictures follow it.
    virtual void orchardChanged(int /*orchardId*/) {}
    // Goes to another orchard: the loading overlay, the start orchard stored,
    // then its scenery, turtles, plots and counters. A second call while one
    // is loading restarts the load for the newer orchard.
    virtual void goToOrchard(int /*orchardId*/) {}
    // The profile button's checked-in look with its badge, and the no-sync button.
    virtual void setProfileImage(bool /*checkedInToday*/) {}
    virtual void setNoSyncButton(bool /*shown*/) {}
    // The confirmations: "suretoquit" of `type` (0 a session, 3 the app: the
    // back key's), "suretoaction" of `type` (4 no listening). False: no hub
    // to ask, the caller acts at once.
    virtual bool openSureToQuit(int /*type*/ = 3) { return false; }
    virtual bool openSureToAction(int /*type*/) { return false; }
    // Input over the whole hub held (during transitions), and whether it is.
    virtual void block(bool /*on*/) {}
    virtual bool blocked() const { return false; }
    // The home screen's value counters shown or hidden.
    virtual void showValues(bool /*shown*/) {}
    // The home bar slid in or out (with its animation or at once), and the
    // no-sync group faded in or out, for scenes that take the whole screen.
    virtual void showHomeBar(bool /*shown*/, bool /*animated*/) {}
    virtual void showNoSync(bool /*shown*/) {}
    // The info bubble over `anchor` (a plot's day badge: kind 1 dry, 2
    // evergreen, with its day count); false when there is no bubble.
    virtual bool showInfoBubble(engine::Node* /*anchor*/, int /*kind*/, int /*day*/) { return false; }
    // The orchard's bottom sheet, which the plot sheet fills: its panel (null
    // without a hub), opened (again, when it was sliding away), and closed
    // with `then` run once it has gone (at once when no sheet is up).
    virtual engine::Node* bottomSheetPanel() const { return nullptr; }
    virtual void openBottomSheet() {}
    virtual void closeBottomSheet(std::function<void()> then = {}) {
        if (then) then();
    }
    // A home counter's tap: the bottom sheet closes and the seed's (or the
    // fruit's) explanation opens.
    virtual void openCounterInfo(bool /*isSeed*/) {}
    // The layer full windows are built under, null before the hub is.
    virtual engine::Node* windowLayer() const { return nullptr; }
    // A full window closed for good: off the hub's stack and destroyed.
    virtual void releaseWindow(engine::Node* window);
    // The sound pack download dialog, a permanent object of the hub.
    virtual void openDownloadSound() {}
    // The start-up's screens: an orchard's scenery, the start loading screen
    // faded out (`returning`: a returning learner's, which disarms the
    // watchdog first; false: no hub, the caller hides it at once), the
    // start-up popups.
    virtual void changeSceneBackground(int /*orchardId*/) {}
    // The orchard board's arrow to the orchard tour, hidden once the tour was opened.
    virtual void setOrchardArrowVisible(bool /*shown*/) {}
    virtual bool closeLoadingStart(bool /*returning*/) { return false; }
    virtual void checkNewsAndRewards(bool /*checkNews*/) {}
    // The settings, the language and the scene reloaded from the stored data
    // (after a restore or a login that brought data back); `closeWindows`
    // also closes the settings window the restore was asked from.
    virtual void reloadAfterRestore(bool /*closeWindows*/ = true) {}
    // The orchard's title board, which rises as the first-run road slides away.
    virtual engine::Node* orchardBoard() const { return nullptr; }
    // The home screen's button bar (the orchard tour points at it); null without a hub.
    virtual engine::Node* homeBar() const { return nullptr; }
    // The celebration's confetti and fireworks.
    virtual void playCelebration() {}
    // Ends the app (the quit confirmation's yes).
    virtual void quitApp() {
        if (auto* e = engine::Engine::currentOrNull()) e->requestQuit();
    }

    // The explanation half "info" of `infoType` (1 total words, 7 real-time
    // reminders, 10 login and logout, 17 the rain, ...).
    virtual void openInfo(int /*infoType*/) {}
    // What the picture page "image" shows at its next opening: texts, the
    // picture by sprite name (none when empty) and its button's action.
    virtual void setImagePage(const std::string& /*title*/, const std::string& /*content*/,
                              const std::string& /*button*/, const std::string& /*sprite*/,
                              std::function<void()> /*onConfirm*/) {}

    static HubService& get() { return engine::serviceOrDefault<HubService>(); }
};

inline void HubService::releaseWindow(engine::Node* window) {
    if (window) engine::Node::destroy(window);
}
