#pragma once
#include <string>
#include <vector>

#include "app/messages/ReminderSchedule.h"
#include "engine/core/Component.h"

// Leaves the reminder schedule behind whenever the app goes away: on pause
// and on quit every earlier reminder is cancelled and a fresh schedule is
// posted from the open orchard; on resume they are all cancelled again, so
// the app posts nothing while it is in front. One per run, kept across
// scene loads; it also hosts the messages subsystem's routines and hears
// the focus changes the permission flow waits for.
class LocalNotify : public engine::Component {
public:
    static LocalNotify* me();
    // Made once, on a node kept across scene loads.
    static LocalNotify& ensure();

    // Cancels the 60 ids from the first on.
    static void RemoveScheduled();
    // Builds the schedule from the current state and posts it.
    static void ScheduleNotification();
    // What the schedule is built from now.
    static ReminderSchedule::Inputs CurrentInputs(std::vector<Data_Plot>& plots);
    // A post's text in the interface language.
    static std::string Render(const ReminderSchedule::Text& text);

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;
    void onDestroy() override;
    std::string typeName() const override { return "LocalNotify"; }

private:
    void registerChannel();
    bool waitingForPermission_ = false;
    bool channelReady_ = false;
};
