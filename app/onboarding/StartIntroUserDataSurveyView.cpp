/*
 * Leads the learner through one or two questions: Begin sets up the role page, its answer decides
 * whether the stage page follows, and each way out ends in Finish, which fires Completed. A page
 * is configured before the pager moves to it.
 */
#include "app/onboarding/StartIntroUserDataSurveyView.h"

#include "app/onboarding/StartIntroSurveyQuestionPage.h"
#include "app/onboarding/UserDataSurveyFlow.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/SnapPager.h"

// The pages are siblings in the pager's strip, so the sibling index serves as the page number; -1
// means there is no role page.
int StartIntroUserDataSurveyView::PageIndex() const { return rolePage ? int(rolePage->node()->siblingIndex()) : -1; }

void StartIntroUserDataSurveyView::Begin() {
    UserDataSurveyFlow::MarkShown();
    // With no page to show, the survey completes at once, so whoever waits for Completed is still
    // called.
    if (!rolePage) {
        Finish();
        return;
    }
    engine::Handle<StartIntroUserDataSurveyView> self(this);
    rolePage->Configure(
        [] { return UserDataSurveyFlow::GetOnboardingRoleQuestion(engine::Localization::currentLanguage()); },
        UserDataSurveyFlow::RoleOptions,
        [self](Constants::SurveyRole r) {
            if (self) self->OnRoleSubmitted(r);
        },
        [self] {
            if (self) self->Skip();
        });
    GoTo(rolePage);
}

void StartIntroUserDataSurveyView::OnRoleSubmitted(Constants::SurveyRole role) {
    // The role is stored before the stage question opens, so skipping that second page does not
    // lose it.
    UserDataSurveyFlow::SaveAnswer(0, role);
    UserDataSurveyFlow::MarkBasicAnswerCompleted();
    if (!UserDataSurveyFlow::NeedsStageQuestion(role) || !stagePage) {
        Finish();
        return;
    }
    engine::Handle<StartIntroUserDataSurveyView> self(this);
    stagePage->Configure([role] { return UserDataSurveyFlow::GetStageQuestion(role); },
                         UserDataSurveyFlow::GetStageOptions(role),
                         [self](Constants::SurveyRole stage) {
                             UserDataSurveyFlow::SaveAnswer(1, stage);
                             if (self) self->Finish();
                         },
                         [self] {
                             if (self) self->Skip();
                         });
    GoTo(stagePage);
}

void StartIntroUserDataSurveyView::GoTo(StartIntroSurveyQuestionPage* page) {
    if (horizontalScrollSnap && page) horizontalScrollSnap->goToPage(int(page->node()->siblingIndex()));
}

void StartIntroUserDataSurveyView::Skip() { Finish(); }

void StartIntroUserDataSurveyView::Finish() {
    // Set before the event, so a listener that reads the flag already finds the session handled.
    HasHandledCurrentSession = true;
    Completed.invoke();
}
