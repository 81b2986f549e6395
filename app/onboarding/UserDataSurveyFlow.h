#pragma once
#include <string>
#include <vector>

#include "app/onboarding/SurveyConstants.h"

// The survey's questions, option lists and stored answers, shared by the
// first-run road's survey pages and the survey upload.
class UserDataSurveyFlow {
public:
    using Role = Constants::SurveyRole;
    static const std::vector<Role> RoleOptions;
    static const std::vector<Role> StudentStageOptions;
    static const std::vector<Role> TeacherStageOptions;

    static bool ShouldShowInOnboarding(const std::string& languageCode);
    // The role question in `languageCode` ("" for the current language), its
    // written "\n" made a line break.
    static std::string GetOnboardingRoleQuestion(const std::string& languageCode);
    static bool NeedsStageQuestion(Role role);
    static const std::vector<Role>& GetStageOptions(Role role);
    static std::string GetStageQuestion(Role role);

    static void MarkShown();
    static void MarkBasicAnswerCompleted();
    // Question 0 is the role, any other the stage.
    static void SaveAnswer(int questionNumber, Role answer);
};
