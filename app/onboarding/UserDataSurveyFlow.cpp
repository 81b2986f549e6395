/*
 * Supplies the survey's choices and question texts and records its progress and answers. Each
 * recording method writes a GameManager field and then the same value as text in the store, under
 * a key of the same name, so the running game and the saved data agree. The role answered first
 * decides through NeedsStageQuestion() whether a stage is asked for.
 */
#include "app/onboarding/UserDataSurveyFlow.h"

#include "app/core/StoreService.h"
#include "app/core/GameManager.h"
#include "app/onboarding/OnboardingHooks.h"
#include "engine/locale/Localization.h"

using R = Constants::SurveyRole;

const std::vector<R> UserDataSurveyFlow::RoleOptions{R::Student, R::Worker, R::Teacher, R::Other};
const std::vector<R> UserDataSurveyFlow::StudentStageOptions{R::Preschool, R::Elementary, R::Middle, R::High,
                                                             R::University};
// Other is a choice here and among the roles, so a stored code has meaning only together with its
// question number.
const std::vector<R> UserDataSurveyFlow::TeacherStageOptions{R::Preschool, R::Elementary, R::Middle, R::High,
                                                             R::University, R::Cram,       R::Tutor,  R::Other};

bool UserDataSurveyFlow::ShouldShowInOnboarding(const std::string& languageCode) {
    return languageCode == "zh" || languageCode == "zh-TW";
}

std::string UserDataSurveyFlow::GetOnboardingRoleQuestion(const std::string& languageCode) {
    constexpr const char* kTerm = "Intro/Page_UserSurvey/GetOnboardingRoleQuestion";
    if (!engine::Localization::has(kTerm)) return {};
    std::string s = languageCode.empty() ? engine::Localization::get(kTerm) : engine::Localization::get(kTerm, languageCode);
    // Looks for a backslash followed by the letter n, two characters, and puts one line break in
    // their place; the search then resumes just after it.
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

bool UserDataSurveyFlow::NeedsStageQuestion(R role) { return role == R::Student || role == R::Teacher; }

// Every role but Student gets the teacher's list, Worker and Other too, so ask
// NeedsStageQuestion() first.
const std::vector<R>& UserDataSurveyFlow::GetStageOptions(R role) {
    return role == R::Student ? StudentStageOptions : TeacherStageOptions;
}

std::string UserDataSurveyFlow::GetStageQuestion(R role) {
    return engine::Localization::get(role == R::Student ? "UserDataSurvey/Q_1" : "UserDataSurvey/Q_2");
}

void UserDataSurveyFlow::MarkShown() {
    GameManager::hasShowUserDataSurvey = true;
    StoreService::get().saveUserValue("hasShowUserDataSurvey", "1");
}

void UserDataSurveyFlow::MarkBasicAnswerCompleted() {
    GameManager::hasFinishUserDataSurvey = true;
    StoreService::get().saveUserValue("hasFinishUserDataSurvey", "1");
}

void UserDataSurveyFlow::SaveAnswer(int questionNumber, R answer) {
    // The enumerator's number is what gets stored, so renumbering SurveyRole would change the
    // meaning of answers already saved.
    const int code = int(answer);
    if (questionNumber == 0) {
        GameManager::dataSurvey_0 = code;
        StoreService::get().saveUserValue("dataSurvey_0", std::to_string(code));
    } else {
        GameManager::dataSurvey_1 = code;
        StoreService::get().saveUserValue("dataSurvey_1", std::to_string(code));
    }
    // Called last, so that whatever the hook runs already finds the new answer in both places.
    OnboardingHooks::get().surveyAnswered();
}
