#pragma once
#include <map>

#include "engine/native/LocalNotifications.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeLocalNotifications final : public LocalNotifications {
public:
    struct Scheduled {
        std::string title, text;
        int delaySeconds = 0;
    };
    CallRecorder calls;
    bool enabledAnswer = true;
    std::map<int, Scheduled> scheduled;  // what is pending now, by id

    void registerChannel(const NotificationChannel& c) override {
        calls.record("registerChannel", {c.id, c.name, c.description, c.groupId, c.groupName, std::to_string(c.importance)});
    }
    void schedule(int id, const std::string& title, const std::string& text, int delaySeconds) override {
        calls.record("schedule", {std::to_string(id), title, text, std::to_string(delaySeconds)});
        scheduled[id] = {title, text, delaySeconds};
    }
    void cancel(int id) override {
        calls.record("cancel", {std::to_string(id)});
        scheduled.erase(id);
    }
    bool enabled() override {
        calls.record("enabled");
        return enabledAnswer;
    }
};

}  // namespace engine
