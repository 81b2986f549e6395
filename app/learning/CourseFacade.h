/*
 * Overrides the do-nothing defaults of CourseService, so callers using CourseService::get() need
 * not know the window classes; it declares no fields, as the state stays in the windows.
 */
#pragma once
#include "app/learning/CourseService.h"

// The learning sessions' facade over the course window.
class CourseFacade : public CourseService {
public:
    void open(int plotId, int learnType) override;
    bool shown() const override;
    bool ended() const override;
    bool active() const override;
    bool lastSessionFlawless() const override;
    void quitWithoutSaving() override;
    void close() override;
    void switchToNoListening() override;
    void pauseChallenge(bool pause) override;
    void quitChallenge() override;
    void reportChallengeQuestion() override;
};
