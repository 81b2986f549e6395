/*
 * Answers the hub's and the upload's questions from the survey's own tables.
 */
#include "app/onboarding/OnboardingFacade.h"

#include "app/onboarding/SurveyConstants.h"
#include "app/onboarding/TurtleIntroScript.h"

using Constants::SurveyRole;

void OnboardingFacade::setTurtleIntroFirst() { TurtleIntroScript::isFirst() = true; }

bool OnboardingFacade::isSurveyAnswer(int code) const {
    // None has to be named apart, as the other codes count only when they have a term.
    return code == int(SurveyRole::None) || !Constants::SurveyTerm(SurveyRole(code)).empty();
}

std::string OnboardingFacade::surveyAnswerText(int code) const {
    // Always Traditional Chinese, whatever the interface language; an unknown code gives "".
    return isSurveyAnswer(code) ? Constants::GetSurveyTranslation(SurveyRole(code), "zh-TW") : std::string();
}

std::vector<int> OnboardingFacade::surveyTagIds(int role, int stage) const {
    return Constants::GetTagsFromSurvey(role, stage);
}
