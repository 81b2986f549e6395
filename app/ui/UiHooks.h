#pragma once
#include <functional>
#include <memory>
#include <string>

// What the hub and its windows need of subsystems built elsewhere: sound, the
// orchard's touch camera, the course window, the post-session messages, the
// check-in repair offer and the store's user values. The app installs the real
// implementation; until then (and in tests) the defaults below apply.
class UiHooks {
public:
    virtual ~UiHooks() = default;

    // A one-shot effect ("woosh3", "pop_cork4", "click_2").
    virtual void playEffect(const std::string& /*name*/, float /*volume*/, float /*pitch*/ = 1) {}
    // Music and ambience to `value` of their volume over `seconds`.
    virtual void fadeMusic(float /*value*/, float /*seconds*/) {}
    // The orchard's touch camera; `release` also drops a drag in progress.
    virtual void setTouchCamera(bool /*on*/, bool /*release*/ = false) {}
    // The learning session's course window: shown, and its session over.
    virtual bool courseActive() const { return false; }
    virtual bool courseEnded() const { return false; }
    // The post-session message: the 1-in-4 chance, then the page that may
    // show now ("" for none).
    virtual bool postSessionPassesChance() { return false; }
    virtual std::string postSessionPage() { return {}; }
    // The check-in repair offer may queue "image" through `queue`.
    virtual void checkinReclaimOffer(const std::function<void(const std::string& key)>& /*queue*/) {}
    // A user value saved with its real-time mirror.
    virtual void saveUserValue(const std::string& key, const std::string& value);
    // Hides the orchard's plot and turtle markers (the sheet closed).
    virtual void hideOrchardMarkers() {}
    // The confirmation dialogs' actions, owned by learning sessions, pets,
    // accounts and settings.
    virtual void closeCourseWithoutSaving() {}
    virtual void pauseChallenge(bool /*pause*/) {}
    virtual void quitChallenge() {}
    virtual void quitApp();
    virtual void reportChallengeQuestion() {}
    virtual std::string contactEmail() const { return {}; }
    virtual void sendContact() {}
    virtual std::string purchaseTurtleName() const { return {}; }
    virtual void startTurtlePurchase() {}
    virtual std::string loginEmail() const { return {}; }
    // The reply closes the dialog (`done(true)`) or leaves it open with the
    // busy overlay's error panel.
    virtual void deleteAccount(std::function<void(bool ok)> done) { if (done) done(false); }
    virtual void switchToNoListening() {}
    // Shows the orchard loading overlay for `orchardId` on the main canvas.
    virtual void showOrchardLoading(int orchardId);
    // The orchard loading overlay is up (music fades to silence on a close).
    virtual bool orchardLoadingShown() const;
    // The warm reload's calls. The stored settings and the language are read
    // again from the user database (the default does it).
    virtual void reloadStoredState();
    // The check-in repair doses from the day string, when none are stored.
    virtual void initializeCheckinDoses() {}
    // The orchard's turtles, then its plots, loaded again from the store.
    virtual void reloadOrchard(int /*orchardId*/) {}
    // The voice packs reopened and the counters redrawn from the store.
    virtual void reloadSoundAssets() {}
    virtual void refreshCounters() {}
    // The settings window closes with its own motion; false: none is open.
    virtual bool closeSettingsWindow() { return false; }
    // The celebration's confetti and fireworks.
    virtual void playCelebration() {}
    // What the counters' info explains: the seeds or the fruit.
    virtual void setSeedAndFruitInfo(bool /*isSeed*/) {}
    // The orchard tour opens for the first time (its turtle greets the learner).
    virtual void setTurtleIntroFirst() {}

    static UiHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<UiHooks> hooks);
};
