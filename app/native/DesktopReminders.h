#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/native/LocalNotifications.h"

// The desktop's reminders. Every scheduled reminder is listed in
// "reminders.json" of the app storage (id, title, text, the Unix second and
// the local time it fires), so that what the app left behind can be read.
// In a windowed run on the system clock each one is also handed to the
// user's service manager as a transient timer that shows a desktop
// notification at its time, even when the app is closed, and is stopped by
// its id on cancel. Where no user service manager or notifier answers, the
// log says once that desktop reminders are off; the list is still written.
// Scripted and headless runs, on a stepped clock, never hand anything over.
// The service manager's commands run in order on a worker of their own, so a
// pause (a minimised window) does not wait for fifty programs; they are all
// run before the notifier goes.
class DesktopReminders final : public engine::LocalNotifications {
public:
    DesktopReminders() = default;
    ~DesktopReminders() override;
    DesktopReminders(const DesktopReminders&) = delete;
    DesktopReminders& operator=(const DesktopReminders&) = delete;

    struct Reminder {
        std::string title, text;
        int64_t firesAt = 0;  // Unix seconds
    };

    void registerChannel(const engine::NotificationChannel& channel) override;
    void schedule(int id, const std::string& title, const std::string& text, int delaySeconds) override;
    void cancel(int id) override;
    bool enabled() override { return true; }

    const std::map<int, Reminder>& scheduled() const { return scheduled_; }
    static std::string listPath();

    // The service manager's commands, as argument vectors (no shell).
    static std::vector<std::string> timerCommand(int id, const std::string& title, const std::string& text,
                                                 int delaySeconds);
    static std::vector<std::string> stopCommand(const std::string& unitPattern);
    static std::string unitName(int id);

private:
    bool handOver();  // whether this run hands reminders to the service manager
    void writeList() const;
    static int run(const std::vector<std::string>& argv);
    // Queued for the worker, which is started with the first.
    void enqueue(std::vector<std::string> argv, std::string failure = {});
    void work();

    std::map<int, Reminder> scheduled_;
    std::optional<bool> handOver_;
    std::set<int> handedOver_;
    bool leftoversStopped_ = false;

    struct Command {
        std::vector<std::string> argv;
        std::string failure;  // logged when the command fails
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Command> queue_;
    bool stopping_ = false;
    std::thread worker_;
};
