#pragma once
#include "app/onboarding/SurveyConstants.h"
#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace engine::ui {
class SnapPager;
}
class StartIntroSurveyQuestionPage;

// The survey on the first-run road: the role question, then for students
// and teachers the stage question; an answer or a skip completes it.
class StartIntroUserDataSurveyView : public engine::Component {
public:
    engine::ui::SnapPager* horizontalScrollSnap = nullptr;
    StartIntroSurveyQuestionPage* rolePage = nullptr;
    StartIntroSurveyQuestionPage* stagePage = nullptr;
    engine::ui::Event<> Completed;
    bool HasHandledCurrentSession = false;

    int PageIndex() const;
    void Begin();
    void GoTo(StartIntroSurveyQuestionPage* page);
    void Skip();
    std::string typeName() const override { return "StartIntroUserDataSurveyView"; }

private:
    void OnRoleSubmitted(Constants::SurveyRole role);
    void Finish();
};
