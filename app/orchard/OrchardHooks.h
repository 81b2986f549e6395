#pragma once
#include <memory>
#include <string>

// What the orchard needs of subsystems built elsewhere: the course window,
// the cloud upload and survey steps, sound effects and the hub's floating
// message. The app installs the real implementation; until then (and in
// tests) the defaults below apply: nothing is sent, effects go to the sound
// manager when there is one.
class OrchardHooks {
public:
    virtual ~OrchardHooks() = default;

    // Opens the course window for a plot: learnType 0 sow, 1 water, 2 review, 3 list.
    virtual void openCourse(int /*plotId*/, int /*learnType*/) {}
    // The upload step of the 5 s tick: pending real-time changes of a logged-in learner.
    virtual void realTimeBackup() {}
    // The survey step of the same tick.
    virtual void checkSendDataSurvey() {}
    // A one-shot sound effect by key, through the sound manager when one runs.
    virtual void playEffect(const std::string& key, float volume, float pitch = 1);
    // The orchard switched: the home screen's title and fruit pictures follow it.
    virtual void orchardChanged(int /*orchardId*/) {}
    // The hub's floating message line.
    virtual void showBulletScreen(const std::string& /*text*/) {}
    // The home screen's bar is up (the turtle's harvests then fly).
    virtual bool homeBarShown() const { return false; }
    // A check-in, first-sowing or post-session popup waits in the queue.
    virtual bool rewardPopupQueued() const { return false; }
    // Opens the next queued popup after `delay` seconds.
    virtual void showQueuedPopups(float /*delay*/) {}
    // The orchard's touch camera may pan; off also drops a drag in progress.
    virtual void setTouchCamera(bool on);
    // The rating dialog is open (the camera then stays off after a harvest).
    virtual bool rateDialogOpen() const { return false; }

    static OrchardHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<OrchardHooks> hooks);
};
