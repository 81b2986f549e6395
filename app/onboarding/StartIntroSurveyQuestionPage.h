/*
 * Declares a question page whose widgets are assigned from outside and whose content arrives
 * through Configure, which has to run before chips and buttons respond. The choice then passes
 * from Select through Submit to onSubmitted, while Skip goes straight to onSkipped.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/onboarding/SurveyConstants.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class WordToggleScript;

// One question page of the survey: the question, its option chips (one may
// be chosen, none switched off again), Next (greyed until a choice) and skip.
class StartIntroSurveyQuestionPage : public engine::Component {
public:
    using Role = Constants::SurveyRole;

    engine::ui::Label* description = nullptr;
    engine::ui::Button* nextButton = nullptr;
    engine::Node* nextButtonGrey = nullptr;
    engine::ui::Button* skipButton = nullptr;
    engine::Node* optionContainer = nullptr;
    std::vector<WordToggleScript*> optionToggles;
    // Matched to optionToggles by index: option i is shown on chip i.
    std::vector<Role> options;
    std::function<void(Role)> onSubmitted;
    std::function<void()> onSkipped;
    // Index into options, or -1 while nothing is chosen.
    int selectedIndex = -1;
    bool listenersRegistered = false;
    // Empty when the question was given as a plain string; a language change then leaves its text
    // as it is.
    std::function<std::string()> localizedQuestion;

    void Configure(std::function<std::string()> questionFunction, std::vector<Role> options,
                   std::function<void(Role)> onSubmitted, std::function<void()> onSkipped);
    void Configure(const std::string& questionText, std::vector<Role> options, std::function<void(Role)> onSubmitted,
                   std::function<void()> onSkipped);
    void Select(int index);
    void Submit();
    void Skip();
    void SetNextEnabled(bool enabled);
    void ResetOptions();
    void RefreshLocalization();

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "StartIntroSurveyQuestionPage"; }

private:
    int languageSubscription_ = 0;
};
