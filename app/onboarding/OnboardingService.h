#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

// The onboarding subsystem's facade, as the hub and the survey upload call
// it. Without the subsystem the calls do nothing.
class OnboardingService : public engine::Service {
public:
    // The orchard tour opens for the first time (its turtle greets the learner).
    virtual void setTurtleIntroFirst() {}
    // The learner survey's stored answer codes as the survey record carries
    // them: whether a code is an answer of the survey, its answer text in
    // Traditional Chinese ("" for the "none" answer), and the mailing-list
    // tag ids of a role and a stage. Without the survey: no answers, no tags.
    virtual bool isSurveyAnswer(int /*code*/) const { return false; }
    virtual std::string surveyAnswerText(int /*code*/) const { return {}; }
    virtual std::vector<int> surveyTagIds(int /*role*/, int /*stage*/) const { return {}; }

    static OnboardingService& get() { return engine::serviceOrDefault<OnboardingService>(); }
};
