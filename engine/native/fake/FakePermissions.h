/*
 * Plays a permission request whose answer arrives after a set number of reads. The request starts
 * the countdown, and each read while Pending moves it on.
 */
#pragma once
#include "engine/native/Permissions.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

// A request turns the state to Pending for `pendingPolls` reads, then to `answer`.
class FakePermissions final : public Permissions {
public:
    CallRecorder calls;
    NotificationPermission state = NotificationPermission::NotRequested;
    NotificationPermission answer = NotificationPermission::Allowed;
    int pendingPolls = 0;

    NotificationPermission notificationPermission() override {
        calls.record("notificationPermission");
        // With pendingPolls 2, two reads return Pending and the third returns `answer`. In other
        // states the && stops early and the count stays put.
        if (state == NotificationPermission::Pending && remaining_-- <= 0) state = answer;
        return state;
    }
    void requestNotificationPermission() override {
        calls.record("requestNotificationPermission");
        remaining_ = pendingPolls;
        state = pendingPolls > 0 ? NotificationPermission::Pending : answer;
    }

private:
    int remaining_ = 0;
};

}  // namespace engine
