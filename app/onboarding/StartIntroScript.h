#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cloud/CloudService.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class SnapPager;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine
class IntroWordProgress;
class StartIntroLoginView;
class StartIntroUserDataSurveyView;
class WordToggleScript;

// The first-run window "startintro": the pages of one snap pager from the
// language choice to the login, with Next, Prev, the intro login button and
// an input blocker kept in step with the page shown. It places the learner
// in a start orchard and slides away onto it.
class StartIntroScript : public engine::Component {
public:
    static constexpr float IntroControlsFadeDuration = 0.2f;
    static constexpr int kIntroPagesWithLogin = 4;

    engine::ui::SnapPager* HSS = nullptr;
    engine::ui::Button *NextButton = nullptr, *PrevButton = nullptr, *Skip_btn = nullptr, *introLoginButton = nullptr;
    engine::Node* NextButton_Grey_GO = nullptr;
    engine::Node* navigationInputBlocker = nullptr;
    std::vector<engine::ui::Toggle*> LevelToggles;
    engine::ui::ToggleGroup* LevelGroup = nullptr;
    std::vector<WordToggleScript*> WordToggles;
    engine::ui::Label *MoreWordText = nullptr, *ResultText = nullptr, *ResultText2 = nullptr;
    engine::ui::Label* nextButtonLocalize = nullptr;
    engine::ui::CanvasGroup* LoadingEffectCG = nullptr;
    engine::Animator* turtleAmin = nullptr;
    engine::ui::Image* FadeImage = nullptr;
    IntroWordProgress* IWP = nullptr;
    StartIntroUserDataSurveyView* userDataSurveyView = nullptr;
    StartIntroLoginView* loginView = nullptr;
    engine::Node *welcomePage = nullptr, *levelSelectionPage = nullptr, *wordTestPage = nullptr, *loginPage = nullptr,
                 *accountCreatedSuccessPage = nullptr, *loginSuccessPage = nullptr;

    int final_orchard_id = 0;
    bool hasCalculatedFinalOrchard = false;
    bool languageSelectionLocked = false;
    int loginReturnPageIndex = -1;
    int introControlsFadeTargetPage = -1;
    engine::ui::CanvasGroup *introNextCanvasGroup = nullptr, *introLoginCanvasGroup = nullptr;
    engine::Tween introControlsFade;
    std::vector<int> test_level;

    bool IsLanguageSelectionLocked() const { return languageSelectionLocked; }
    int CurrentPage() const;

    // Bound to the page buttons.
    void SelectLanguage(const std::string& languageCode);
    void OpenLoginFromIntroPage();
    void FinishAccountCreated();
    void FinishRestoredLogin();
    void Next();
    void Prev();
    void Skip();
    // From the login page and the survey.
    void SkipLogin();
    void ShowLoginCompletion(LoginCompletionResult result);
    void ContinueToLevelSelection();
    void OnResponsiveLayoutChanged();

    // The placement.
    void ContinueToWordTest();
    void InitWord(int level, bool isEffect);
    void CalculateLevel();
    static std::string GetLevelText(int level);
    void ShowEnd(int orchardId);
    void RefreshDynamicLocalization();

    // The system language the road starts in, or none.
    static std::optional<std::pair<std::string, int>> TryGetSupportedSystemLanguage();
    // A label whose text is a term, set again when the language changes.
    void bindTerm(engine::ui::Label* label, const std::string& term);

    void onEnable() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "StartIntroScript"; }

private:
    void ApplyLanguage(const std::string& code, int value);
    void UpdateNextButtonLabel(int page);
    void UpdateIntroLoginButtonVisibility(int page);
    bool IsIntroPageWithLogin(int page) const;
    bool IsCurrentPage(const engine::Node* page) const;
    static int IndexOf(const engine::Node* page);
    bool ShouldShowUserDataSurvey() const;
    void BeginUserDataSurvey();
    bool IsLevelChecked() const;
    void HandleEnteredPage();
    void HandleScrollSnapSettled(int page);
    void NavigateToPageWithInputLock(int page);
    void CancelIntroControlsFade();
    void SetIntroControlsFadeState(float alpha, bool interactable);
    void ContinueToLoginStep();
    void MarkPreLoginOnboardingComplete();
    void ShowLoginPage();
    void ShowLoginResultPage(engine::Node* page);
    void ResumeOnboardingOrClose();
    void ClosePage(bool reloadRestoredAccount);
    void ClosePage() { ClosePage(false); }
    void relocalise();
    void hideOffscreenPages();
    void show(engine::ui::Button* b, bool on);
    engine::Routine advanceAfterLanguage();

    std::vector<std::pair<engine::Handle<engine::ui::Label>, std::string>> terms_;
    int languageSubscription_ = 0;
    int pageChangedSubscription_ = 0, snapSettledSubscription_ = 0;
    bool closing_ = false;
};
