#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/learning/CourseSession.h"

class Data_Plot;

// What a course session does after its last question: one act of the store
// with the learning rows, the day's study mark, the statistics and the plot's
// next level, deadline and fruit; the result page shows what it stored, and
// End plays the plot's change and queues the popups it earned. A quit on the
// word list or result page loses nothing.
class CourseEnd {
public:
    CourseEnd(CourseSession& session, Data_Plot& plot);

    // Stores the whole session as one act (see above). False (logged,
    // nothing stored, the plot as it was) when it failed.
    bool SaveLearningRecord();
    bool saved() const { return saved_; }
    // The first study session of the day: today's character of the day
    // string becomes '1', with the check-in values. False when it was set.
    static bool MarkStudyDay();

    struct Result {
        int mistakes = 0;
        bool success = false;  // the level rises (always for a review)
        int nextLevel = 0;     // L'
        bool evergreen = false;
        int64_t wait = 0;      // seconds until the next watering, when not evergreen
        int score = 100;       // 100 - 10 per mistake
        int fruit = 10;
        bool isTodayReview = false;  // a review of a plot already reviewed today
        int wateringsLeft = 0;
        bool saveFailed = false;
        bool goodScore = false;  // success with at most three mistakes
    };
    // The result page's values: once the session is stored, the ones it
    // stored with; before, what it would store. Changes nothing.
    Result ProcessResultText() const;
    // The result page's four value texts: score, reward, next watering,
    // waterings left; a failed save replaces the reward with its notice.
    std::vector<std::string> ResultTexts() const;

    // End: the plot's change shown and the popups; ignored when already ended.
    void End();
    bool IsEnding() const { return isEnd_; }
    // Popup keys queued by End, in order.
    const std::vector<std::string>& queuedPopups() const { return popups_; }

    // The half-orchard event after a sowing.
    static void CheckAndLogOrchardHalfPlayedEvent(int orchardId);

private:
    // The statistics, the plot and the first-sowing date, inside the act, at
    // the act's `now` and start of its day.
    void StoreSession(int64_t now, int64_t midnight);
    // The result for a day that began at `startOfToday`.
    Result Evaluate(int64_t startOfToday) const;

    CourseSession& session_;
    Data_Plot& plot_;
    bool attempted_ = false;
    bool saved_ = false;
    bool isEnd_ = false;
    bool isTodayReview_ = false;
    bool firstSowing_ = false;
    Result result_;
    std::vector<std::string> popups_;
};
