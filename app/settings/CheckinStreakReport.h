#pragma once
#include <string>

// The small report of the current check-in streak saved beside the day
// string ("checkinStreak"), so the cloud copy of a logged-in learner carries
// it: {"version":1,"id":<32 hex digits>,"days":<streak>,"reportedAt":<UTC ms>}.
class CheckinStreakReport {
public:
    static std::string Capture();
};
