#pragma once
#include "app/onboarding/OnboardingService.h"

// The onboarding subsystem's facade: the orchard tour's first opening and
// the learner survey's answers.
class OnboardingFacade : public OnboardingService {
public:
    void setTurtleIntroFirst() override;
    bool isSurveyAnswer(int code) const override;
    std::string surveyAnswerText(int code) const override;
    std::vector<int> surveyTagIds(int role, int stage) const override;
};
