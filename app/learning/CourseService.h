#pragma once

#include "engine/core/Engine.h"

// The learning sessions' facade: the course window (one permanent window,
// shown per session) and the quiz's pause and end. Without a registered
// implementation there is no course: it is never shown, nor ending.
class CourseService : public engine::Service {
public:
    // Opens the course window for a plot: learnType 0 sow, 1 water, 2 review, 3 list.
    virtual void open(int /*plotId*/, int /*learnType*/) {}
    // The course window is shown; its session is over (the learner pressed
    // its end button).
    virtual bool shown() const { return false; }
    virtual bool ended() const { return false; }
    // The course window is on screen, its closing slide included.
    virtual bool active() const { return false; }
    // Every word of the session last played was answered right (none wrong
    // or unsure); false when no session was played.
    virtual bool lastSessionFlawless() const { return false; }
    // Closes the course window: without saving (the quit confirmation), or
    // after its end, letting the plot markers take touches again.
    virtual void quitWithoutSaving() {}
    virtual void close() {}
    // The learner cannot listen now: every queued listening question becomes
    // one without sound.
    virtual void switchToNoListening() {}
    // The quiz: its question timer paused or resumed, its end, the report of
    // the current question.
    virtual void pauseChallenge(bool /*pause*/) {}
    virtual void quitChallenge() {}
    virtual void reportChallengeQuestion() {}

    static CourseService& get() { return engine::serviceOrDefault<CourseService>(); }
};
