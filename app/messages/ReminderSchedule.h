#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/core/Data_Plot.h"

namespace engine {
class Clock;
}

// The reminders the app leaves behind when it goes away: a daily reminder at
// the learner's time for fifteen days and a closing notice, a reminder at the
// minute green plots dry out, thinning follow-ups when the daily reminders
// are off, and a default reminder every ten days to fill 50. A plain rule:
// it reads what it is given and returns the posts in time order.
class ReminderSchedule {
public:
    static constexpr int kFirstId = 100000;
    static constexpr int kMaxPosts = 50;
    static constexpr int kCancelledIds = 60;  // every cancellation covers these, more than are ever posted
    static constexpr const char* kChannelId = "quillamo_channel";
    static constexpr int kFillGapSeconds = 864000;  // ten days

    // Message kinds of a day.
    enum Kind { Streak = 17, NothingDue = 18, DaysAway = 19, Sown = 22 };

    // A text as a term and, when it takes one, its number.
    struct Text {
        std::string term;
        int64_t number = -1;  // -1: none
        bool operator==(const Text&) const = default;
    };
    struct Entry {
        int delay = 0;  // whole seconds from now to the post's fire time, always > 0
        Text title, message;
    };
    // A post as the notifier gets it.
    struct Post {
        int id = 0;
        int delay = 0;
        Text title, message;
    };

    struct Inputs {
        // Daily reminders on, and their time of day; real-time reminders on.
        bool daily = true;
        int hour = 18, minute = 0;
        bool realtime = false;
        // The current orchard's plots.
        std::span<const Data_Plot> plots;
        // Today already has a finished session; the streak; unstudied days
        // ending with today; sown plots of the level orchards.
        bool studied = false;
        int streak = 0;
        int idleDays = 0;
        int sown = 0;
    };

    ReminderSchedule(const engine::Clock& clock, double nowUnix) : clock_(clock), now_(nowUnix) {}

    // The whole pass: the posts with their ids, earliest first.
    std::vector<Post> build(const Inputs& in);

    // The parts, for the pass and for tests: the daily part returns the delay
    // of its closing notice; the real-time part adds its buckets and, with
    // the daily reminders off, the follow-ups.
    int addDaily(const Inputs& in);
    void addRealtime(const Inputs& in);
    const std::map<int, Entry>& entries() const { return schedule_; }

    // The day's message from its one candidate.
    static Text dayMessage(int kind, int64_t number);
    static Text finalTitle() { return {"Notify/Default_Title"}; }
    static Text finalMessage() { return {"Notify/Default_Msg"}; }

private:
    // False when the delay is taken or not ahead.
    bool add(int delay, Text title, Text message);

    const engine::Clock& clock_;
    double now_;
    std::map<int, Entry> schedule_;
};
