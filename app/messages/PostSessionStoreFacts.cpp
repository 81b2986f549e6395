/*
 * Answers the questions that decide which post-session message may show by passing each on to the
 * store, the global state or the course service. The check-in total, the word growth and the plot
 * count are kept after the first ask, so one object goes on giving the same three numbers even
 * when the store changes. The other answers are read afresh at each call.
 */
#include "app/messages/PostSessionStoreFacts.h"

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/WordAmountGraphHelper.h"
#include "app/learning/CourseService.h"
#include "engine/locale/Localization.h"

int PostSessionStoreFacts::totalCheckinDays() {
    if (!checkinDays_) checkinDays_ = GameManager::GetTotalLoginDays();
    return *checkinDays_;
}

int PostSessionStoreFacts::wordAmountGrowth() {
    if (!growth_) {
        const auto [earliest, current] = WordAmountGraphHelper::GetEarliestAndCurrentWordAmount();
        // Signed: 120 words at first and 100 now gives -20.
        growth_ = current - earliest;
    }
    return *growth_;
}

std::string PostSessionStoreFacts::languageCode() { return engine::Localization::currentLanguage(); }

bool PostSessionStoreFacts::lastSessionFlawless() { return CourseService::get().lastSessionFlawless(); }

bool PostSessionStoreFacts::loggedIn() {
    return GameManager::User_Data_Login.has_value() && GameManager::User_Data_Login->is_login();
}

int PostSessionStoreFacts::loginReminderDate() { return GameManager::loginReminderDate; }

int PostSessionStoreFacts::surveyRole() { return GameManager::dataSurvey_0; }

int PostSessionStoreFacts::evergreenPlots() {
    if (!evergreen_) {
        int blue = 0, green = 0, yellow = 0;
        // The counts come back through the arguments, so their order matters; only the first is
        // kept.
        DataBaseScript::GetPlotCountsByStatus(blue, green, yellow);
        evergreen_ = blue;
    }
    return *evergreen_;
}
