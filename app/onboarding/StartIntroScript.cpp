/*
 * Drives the first-run road: it turns taps, toggles and pager events into page moves and sets
 * which navigation buttons show. SelectLanguage leaves the first page, and Next leads on through
 * an optional survey and the level choice to the word test, whose outcome ShowEnd stores before
 * the login step. Jumps to the login pages go through NavigateToPageWithInputLock, and
 * HandleScrollSnapSettled releases the lock on arrival. GameManager::hasShowOrchardQuiz decides
 * whether a login or a skip leads to the end of the road or back to the intro. ClosePage saves the
 * finished state and releases the window.
 */
#include "app/onboarding/StartIntroScript.h"

#include <tuple>

#include "app/core/GameManager.h"
#include "app/core/StoreService.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/onboarding/IntroWordProgress.h"
#include "app/onboarding/OnboardingHooks.h"
#include "app/learning/LevelTestRule.h"
#include "app/learning/LevelTestWords.h"
#include "app/onboarding/StartIntroLanguageButton.h"
#include "app/onboarding/StartIntroLoginView.h"
#include "app/onboarding/StartIntroUserDataSurveyView.h"
#include "app/onboarding/UserDataSurveyFlow.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "app/ui/HubService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiTweens.h"

using engine::Handle;
using engine::Localization;
using engine::Node;
namespace ui = engine::ui;

namespace {
constexpr const char* kTag = "StartIntro";
OnboardingHooks& hooks() { return OnboardingHooks::get(); }
void setActive(Node* n, bool on) {
    if (n) n->setActive(on);
}
void setAlpha(ui::Graphic* g, float a) {
    if (g) g->color.a = a;
}
}  // namespace

// ---- state ----

int StartIntroScript::CurrentPage() const { return HSS ? HSS->currentPage() : 0; }

// A page's number is its place among its siblings; -1 stands for a page that is not set.
int StartIntroScript::IndexOf(const Node* page) { return page ? int(page->siblingIndex()) : -1; }

bool StartIntroScript::IsCurrentPage(const Node* page) const { return page && CurrentPage() == IndexOf(page); }

bool StartIntroScript::IsIntroPageWithLogin(int page) const {
    const int w = IndexOf(welcomePage);
    // Without the w >= 0 test, a missing welcome page at -1 could make page 0 count as an intro
    // page.
    return w >= 0 && page >= w && page < w + kIntroPagesWithLogin;
}

bool StartIntroScript::IsLevelChecked() const {
    for (auto* t : LevelToggles)
        if (t && t->isOn()) return true;
    return false;
}

void StartIntroScript::show(ui::Button* b, bool on) {
    if (b) b->node()->setActive(on);
}

void StartIntroScript::bindTerm(ui::Label* label, const std::string& term) {
    if (!label) return;
    label->setText(Localization::get(term));
    LocaleFontApplier::ApplyFont(label);
    // A label bound before gets its new term in place of the old one, so relocalise does not bring
    // back an outdated text.
    for (auto& [l, t] : terms_)
        if (l.get() == label) {
            t = term;
            return;
        }
    terms_.emplace_back(Handle<ui::Label>(label), term);
}

void StartIntroScript::relocalise() {
    for (auto& [l, t] : terms_)
        if (l) {
            l->setText(Localization::get(t));
            LocaleFontApplier::ApplyFont(l.get());
        }
}

// ---- lifecycle ----

void StartIntroScript::onEnable() {
    // Touches belong to this window while it is enabled; onDisable hands the camera back.
    OrchardService::get().setTouchCamera(false);
    Handle<StartIntroScript> self(this);
    languageSubscription_ = Localization::subscribeLanguageChanged([self](const std::string&) {
        if (!self) return;
        self->relocalise();
        self->RefreshDynamicLocalization();
    });
}

void StartIntroScript::start() {
    setActive(navigationInputBlocker, false);
    Handle<StartIntroScript> self(this);
    if (HSS) {
        // The pager's subscriptions last until onDestroy, while the language one follows onEnable
        // and onDisable.
        pageChangedSubscription_ = HSS->onPageChanged.add([self](int page) {
            if (self) self->UpdateNextButtonLabel(page);
        });
        snapSettledSubscription_ = HSS->onSnapSettled.add([self](int page) {
            if (self) self->HandleScrollSnapSettled(page);
        });
    }
    UpdateNextButtonLabel(CurrentPage());
    if (IWP) IWP->Anim();

    if (FadeImage) {
        FadeImage->node()->setActive(true);
        setAlpha(FadeImage, 1);
        // The tween may finish after the image is gone, so it holds a handle and not a raw
        // pointer.
        Handle<Node> fade(FadeImage->node());
        ui::tweenAlpha(FadeImage, 0, 0.5f).onComplete([fade] {
            if (fade) fade->setActive(false);
        });
    }
    setAlpha(MoreWordText, 0);
    if (LoadingEffectCG) LoadingEffectCG->node()->setActive(false);
    setActive(NextButton_Grey_GO, false);
    // Page 0 moves on through SelectLanguage, so it starts without a Next button.
    show(NextButton, CurrentPage() != 0);
    show(PrevButton, false);

    if (userDataSurveyView) userDataSurveyView->Completed.add([self] {
        if (self) self->ContinueToLevelSelection();
    });
    if (NextButton) NextButton->onClick.add([self] {
        if (self) self->Next();
    });
    if (PrevButton) PrevButton->onClick.add([self] {
        if (self) self->Prev();
    });
    if (Skip_btn) Skip_btn->onClick.add([self] {
        if (self) self->Skip();
    });
    for (auto* t : LevelToggles) {
        if (!t) continue;
        t->onValueChanged.add([self, t](bool on) {
            // A toggle being switched off is ignored; a newly chosen level is what makes Next
            // available.
            if (!self || !on) return;
            // Once a level is chosen, one stays chosen.
            if (t->group()) t->group()->allowSwitchOff = false;
            setActive(self->NextButton_Grey_GO, false);
            self->show(self->NextButton, true);
        });
    }

    if (GameManager::hasShowOrchardQuiz) {
        // An earlier run got past the result page: straight to the login step.
        show(NextButton, false);
        show(PrevButton, false);
        setActive(NextButton_Grey_GO, false);
        ContinueToLoginStep();
    } else if (auto lang = TryGetSupportedSystemLanguage()) {
        ApplyLanguage(lang->first, lang->second);
        if (HSS) {
            // A supported system language makes the choice on page 0 needless, so the road opens
            // on page 1.
            HSS->startingPage = 1;
            HSS->goToPage(1, false);
        }
        show(NextButton, true);
    }
    UpdateIntroLoginButtonVisibility(CurrentPage());
    engine::Log::tagged(engine::LogLevel::Info, kTag, "the first-run road opens on page " + std::to_string(CurrentPage()));
}

void StartIntroScript::lateUpdate() { hideOffscreenPages(); }

// Pages outside the view keep their own node (the pager counts it) but not
// their contents, which would otherwise be laid out and drawn every frame.
void StartIntroScript::hideOffscreenPages() {
    auto* view = HSS ? HSS->getComponent<ui::ScrollView>() : nullptr;
    if (!view || !view->content) return;
    const float width = ui::RectTransform::of(view->node())->rect().width;
    const float x = view->content->anchoredPosition.x;
    Node* content = view->content->node();
    for (size_t i = 0; i < content->childCount(); ++i) {
        Node* page = content->child(i);
        auto* rt = ui::RectTransform::of(page);
        if (!rt) continue;
        // With a view 1125 wide and the content at x -1600, page 1 spans -475 to 650 and page 2
        // starts at 650, so both are seen in mid-slide. At rest on page 1, page 2 starts at 1125,
        // beyond the limit of 1124, and is hidden.
        const float left = x + rt->anchoredPosition.x, right = left + rt->sizeDelta.x;
        const bool seen = right > 1 && left < width - 1;
        // A direct child hidden elsewhere is switched on again here while its page is in view;
        // nodes deeper down keep their own state.
        for (size_t k = 0; k < page->childCount(); ++k) page->child(k)->setActive(seen);
    }
}

void StartIntroScript::onDisable() {
    Localization::unsubscribe(languageSubscription_);
    languageSubscription_ = 0;
    CancelIntroControlsFade();
    OrchardService::get().setTouchCamera(true);
}

void StartIntroScript::onDestroy() {
    CancelIntroControlsFade();
    if (HSS) {
        HSS->onPageChanged.remove(pageChangedSubscription_);
        HSS->onSnapSettled.remove(snapSettledSubscription_);
    }
}

// ---- language ----

std::optional<std::pair<std::string, int>> StartIntroScript::TryGetSupportedSystemLanguage() {
    using L = engine::SystemLanguage;
    // The numbers must agree with those in SelectLanguage, since both end up in
    // GameManager::language and the saved settings. Chinese without a stated script counts as
    // traditional.
    switch (hooks().systemLanguage()) {
        case L::Chinese:
        case L::ChineseTraditional: return std::pair<std::string, int>{"zh-TW", 0};
        case L::ChineseSimplified: return std::pair<std::string, int>{"zh", 1};
        case L::Japanese: return std::pair<std::string, int>{"ja", 2};
        case L::Korean: return std::pair<std::string, int>{"ko", 3};
        // With no match the road stays on page 0, where the learner chooses.
        default: return std::nullopt;
    }
}

void StartIntroScript::ApplyLanguage(const std::string& code, int value) {
    GameManager::languageCode = code;
    GameManager::language = value;
    // A failed switch is only logged; the code and number are still stored.
    if (!Localization::setCurrentLanguage(code))
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "the language " + code + " has no terms");
    relocalise();
    StoreService::get().saveUserValue("languageCode", code);
    StoreService::get().saveUserValue("language", std::to_string(value));
}

void StartIntroScript::SelectLanguage(const std::string& languageCode) {
    // The lock covers the short wait before the page turns, when page 0 is still current and a
    // second tap would get through.
    if (CurrentPage() != 0 || languageSelectionLocked) return;
    std::string code = languageCode;
    int value = 0;
    if (code == "zh")
        value = 1;
    else if (code == "ja")
        value = 2;
    else if (code == "ko")
        value = 3;
    else
        code = "zh-TW";
    languageSelectionLocked = true;
    std::vector<StartIntroLanguageButton*> buttons;
    node()->getComponentsInChildren<StartIntroLanguageButton>(buttons, true);
    // Each button learns whether it is the chosen one. The comparison uses the adjusted code, so
    // an unknown code locks zh-TW as chosen.
    for (auto* b : buttons) b->LockSelection(b->LanguageCode() == code);
    ApplyLanguage(code, value);
    SoundService::get().playClick();
    startRoutine(advanceAfterLanguage());
}

engine::Routine StartIntroScript::advanceAfterLanguage() {
    co_await engine::WaitSecondsRealtime{0.15};
    UpdateIntroLoginButtonVisibility(CurrentPage() + 1);
    if (HSS) HSS->nextPage();
    show(NextButton, true);
}

// ---- navigation ----

void StartIntroScript::UpdateNextButtonLabel(int page) {
    if (!nextButtonLocalize) return;
    bindTerm(nextButtonLocalize, page == IndexOf(welcomePage) ? "Button/Start" : "Button/Next");
}

void StartIntroScript::UpdateIntroLoginButtonVisibility(int page) {
    show(introLoginButton, !hooks().loggedIn() && IsIntroPageWithLogin(page));
}

bool StartIntroScript::ShouldShowUserDataSurvey() const {
    // The survey is due when it was not finished before, its view exists, this session has not
    // dealt with it and the flow accepts the current language.
    return !GameManager::hasFinishUserDataSurvey && userDataSurveyView &&
           !userDataSurveyView->HasHandledCurrentSession &&
           UserDataSurveyFlow::ShouldShowInOnboarding(Localization::currentLanguage());
}

void StartIntroScript::Next() {
    SoundService::get().playClick();
    const int c = CurrentPage();
    // Without a survey view r is -1, which cannot match c + 1 for a page index from 0 up.
    const int r = userDataSurveyView ? userDataSurveyView->PageIndex() : -1;
    const int level = IndexOf(levelSelectionPage), test = IndexOf(wordTestPage);
    // target only sets the login button ahead of the move. When the survey page comes next but is
    // not due, the level page is the goal.
    int target = c + 1;
    if (r == c + 1)
        target = ShouldShowUserDataSurvey() ? r : level;
    else if (c == level)
        target = test;
    UpdateIntroLoginButtonVisibility(target);
    if (c == test) {
        CalculateLevel();
    } else if (c == level) {
        ContinueToWordTest();
    } else if (r == c + 1) {
        if (ShouldShowUserDataSurvey())
            BeginUserDataSurvey();
        else
            ContinueToLevelSelection();
    } else if (c == test + 1) {
        ContinueToLoginStep();
    } else {
        if (HSS) HSS->nextPage();
        // No settle event is awaited here: the buttons are set at once for the page the pager now
        // reports.
        HandleEnteredPage();
    }
}

void StartIntroScript::Prev() {
    SoundService::get().playClick();
    show(PrevButton, false);
    UpdateIntroLoginButtonVisibility(IndexOf(levelSelectionPage));
    if (HSS) {
        // From the word test the way back leads to the level page by its index, passing over any
        // pages between them.
        if (IsCurrentPage(wordTestPage))
            HSS->goToPage(IndexOf(levelSelectionPage));
        else
            HSS->previousPage();
    }
    if (CurrentPage() == 0 && IWP) IWP->Anim();
    setActive(NextButton_Grey_GO, false);
    show(NextButton, true);
}

void StartIntroScript::Skip() {
    // Disabled first so that a second tap cannot start the jump again.
    if (Skip_btn) Skip_btn->interactable = false;
    SoundService::get().playClick();
    ContinueToLoginStep();
}

// Needs userDataSurveyView to be set, which Next ensures through ShouldShowUserDataSurvey. The
// road's own buttons stay hidden during the survey, and its Completed event leads to
// ContinueToLevelSelection.
void StartIntroScript::BeginUserDataSurvey() {
    UpdateIntroLoginButtonVisibility(userDataSurveyView->PageIndex());
    show(NextButton, false);
    setActive(NextButton_Grey_GO, false);
    show(PrevButton, false);
    userDataSurveyView->Begin();
}

void StartIntroScript::ContinueToLevelSelection() {
    UpdateIntroLoginButtonVisibility(IndexOf(levelSelectionPage));
    if (HSS) HSS->goToPage(IndexOf(levelSelectionPage));
    setActive(NextButton_Grey_GO, false);
    // A level may already be chosen when the learner comes back, and then Next is available at
    // once.
    show(NextButton, IsLevelChecked());
    show(PrevButton, false);
}

// Pages not named here, such as the word test, keep the buttons their own step has set.
void StartIntroScript::HandleEnteredPage() {
    const int p = CurrentPage();
    if (IsIntroPageWithLogin(p)) {
        setActive(NextButton_Grey_GO, false);
        show(NextButton, true);
        show(PrevButton, false);
    } else if (IsCurrentPage(levelSelectionPage)) {
        show(NextButton, IsLevelChecked());
    } else if (IsCurrentPage(loginPage) || IsCurrentPage(accountCreatedSuccessPage) || IsCurrentPage(loginSuccessPage)) {
        setActive(NextButton_Grey_GO, false);
        show(NextButton, false);
        show(PrevButton, false);
    }
}

void StartIntroScript::NavigateToPageWithInputLock(int target) {
    CancelIntroControlsFade();
    // Only an intro page gets its buttons faded in on arrival; -1 means no fade is due.
    introControlsFadeTargetPage = IsIntroPageWithLogin(target) ? target : -1;
    show(introLoginButton, false);
    // Without a move there is no settling to wait for, so its work is done directly and the
    // blocker is not raised.
    if (!HSS || target == CurrentPage()) {
        HandleScrollSnapSettled(target);
        return;
    }
    setActive(navigationInputBlocker, true);
    // A pager that has not started yet would begin on its starting page instead.
    HSS->startingPage = target;
    HSS->goToPage(target);
}

// Ends at full alpha with the buttons usable, so a fade stopped halfway does not leave them dim or
// dead.
void StartIntroScript::CancelIntroControlsFade() {
    if (introControlsFade.isActive()) introControlsFade.kill();
    introControlsFade = {};
    introControlsFadeTargetPage = -1;
    SetIntroControlsFadeState(1, true);
}

// The groups may still be null here, because HandleScrollSnapSettled fetches or adds them when a
// fade begins.
void StartIntroScript::SetIntroControlsFadeState(float alpha, bool interactable) {
    for (auto* g : {introNextCanvasGroup, introLoginCanvasGroup})
        if (g) {
            g->alpha = alpha;
            g->interactable = interactable;
        }
}

void StartIntroScript::HandleScrollSnapSettled(int page) {
    const int t = introControlsFadeTargetPage;
    const bool fadeIn = page == t && t >= 0;
    if (fadeIn) {
        // Cleared first so that a second settle on the same page does not restart the fade.
        introControlsFadeTargetPage = -1;
        auto groupOf = [](ui::Button* b) -> ui::CanvasGroup* {
            if (!b) return nullptr;
            auto* g = b->getComponent<ui::CanvasGroup>();
            return g ? g : b->node()->addComponent<ui::CanvasGroup>();
        };
        introNextCanvasGroup = groupOf(NextButton);
        introLoginCanvasGroup = groupOf(introLoginButton);
        // This must come before HandleEnteredPage shows Next, or the button would appear at full
        // strength before fading in.
        SetIntroControlsFadeState(0, false);
    }
    setActive(navigationInputBlocker, false);
    UpdateIntroLoginButtonVisibility(page);
    HandleEnteredPage();
    if (!fadeIn) return;
    // The buttons stay unusable until the fade completes. The callbacks hold a bare this, which is
    // why onDisable and onDestroy must kill the tween.
    introControlsFade = tween(engine::TweenManager::get().value(
                                  0, 1, IntroControlsFadeDuration, [this](float a) { SetIntroControlsFadeState(a, false); }))
                            .setEase(engine::Ease::Linear)
                            .setUpdate(true)
                            .setTarget(this)
                            .onComplete([this] {
                                SetIntroControlsFadeState(1, true);
                                introControlsFade = {};
                            });
}

void StartIntroScript::OnResponsiveLayoutChanged() {
    // StartIntroRuntimeLayout calls this after moving the pages. Treating the current page as
    // settled lifts the input blocker and sets the buttons again.
    if (HSS && navigationInputBlocker) HandleScrollSnapSettled(CurrentPage());
}

// ---- login step ----

void StartIntroScript::ContinueToLoginStep() {
    // The flag must be set before the login page opens, because SkipLogin and ShowLoginCompletion
    // choose their next page by it.
    MarkPreLoginOnboardingComplete();
    if (hooks().loggedIn())
        ShowLoginResultPage(loginSuccessPage);
    else
        ShowLoginPage();
}

void StartIntroScript::MarkPreLoginOnboardingComplete() {
    if (GameManager::hasShowOrchardQuiz) return;
    // Skip can get here without a test result, and the saved start orchard then stays as it was.
    if (hasCalculatedFinalOrchard) {
        GameManager::startOrchardID = final_orchard_id;
        StoreService::get().saveUserValue("startOrchardID", std::to_string(final_orchard_id));
    }
    GameManager::hasShowOrchardQuiz = true;
    StoreService::get().saveUserValue("hasShowOrchardQuiz", "1");
}

void StartIntroScript::ShowLoginPage() {
    setActive(NextButton_Grey_GO, false);
    show(NextButton, false);
    show(PrevButton, false);
    show(introLoginButton, false);
    if (loginView) loginView->node()->setActive(true);
    NavigateToPageWithInputLock(IndexOf(loginPage));
}

void StartIntroScript::ShowLoginResultPage(Node* page) {
    // The same page ends a login and a skipped one; a skip says so, and how
    // the progress can be backed up later.
    if (page && page == loginSuccessPage) {
        const bool in = hooks().loggedIn();
        for (const auto& [name, loggedIn, skipped] :
             {std::tuple{"Title", "Intro/LoginSuccess_Title", "Intro/LoginSkipped_Title"},
              std::tuple{"Text", "Intro/LoginSuccess_Text", "Intro/LoginSkipped_Text"}})
            if (Node* n = page->find(name)) bindTerm(n->getComponent<ui::Label>(), in ? loggedIn : skipped);
    }
    setActive(NextButton_Grey_GO, false);
    show(NextButton, false);
    show(PrevButton, false);
    NavigateToPageWithInputLock(IndexOf(page));
}

void StartIntroScript::OpenLoginFromIntroPage() {
    // Recorded before ShowLoginPage moves the pager away; ResumeOnboardingOrClose returns to it.
    loginReturnPageIndex = CurrentPage();
    SoundService::get().playClick();
    ShowLoginPage();
}

void StartIntroScript::SkipLogin() {
    // Once the login step has been reached, a skip shows the result page in its skipped wording;
    // before that, it returns to the intro.
    if (GameManager::hasShowOrchardQuiz)
        ShowLoginResultPage(loginSuccessPage);
    else
        ResumeOnboardingOrClose();
}

void StartIntroScript::ResumeOnboardingOrClose() {
    if (GameManager::hasShowOrchardQuiz) {
        ClosePage(false);
        return;
    }
    // The stored page is used once, and with none the welcome page serves. The buttons hidden
    // below come back when the pager settles on an intro page.
    const int target = loginReturnPageIndex >= 0 ? loginReturnPageIndex : IndexOf(welcomePage);
    loginReturnPageIndex = -1;
    setActive(NextButton_Grey_GO, false);
    show(NextButton, false);
    show(PrevButton, false);
    NavigateToPageWithInputLock(target);
}

void StartIntroScript::ShowLoginCompletion(LoginCompletionResult result) {
    // A restored account ends the road at once, whatever step it had reached, and asks for a
    // reload.
    if (result == LoginCompletionResult::ExistingAccountRestored) {
        loginReturnPageIndex = -1;
        ClosePage(true);
        return;
    }
    ShowLoginResultPage(GameManager::hasShowOrchardQuiz ? loginSuccessPage : accountCreatedSuccessPage);
}

void StartIntroScript::FinishAccountCreated() {
    SoundService::get().playClick();
    ResumeOnboardingOrClose();
}

void StartIntroScript::FinishRestoredLogin() {
    SoundService::get().playClick();
    ClosePage(false);
}

void StartIntroScript::ClosePage(bool reloadRestoredAccount) {
    // A second tap during the slide would save and destroy twice.
    if (closing_) return;
    closing_ = true;
    setActive(navigationInputBlocker, true);
    auto* rt = ui::RectTransform::of(node());
    const float height = rt ? rt->rect().height : ObjectInSceenInfo::ScreenHeight;
    if (Node* board = HubService::get().orchardBoard())
        if (auto* b = ui::RectTransform::of(board)) {
            engine::TweenManager::get().killAll(board);
            const float home = b->anchoredPosition.y;
            // The board starts 300 units low and rises to its place while this window slides away.
            b->anchoredPosition.y = home - 300;
            ui::tweenAnchoredY(b, home, 0.75f).setDelay(0.1f);
        }
    Handle<StartIntroScript> self(this);
    auto finish = [self, reloadRestoredAccount] {
        if (!self) return;
        GameManager::hasShowStartIntro = true;
        StoreService::get().saveUserValue("hasShowStartIntro", "1");
        // Copied to locals because the code after releaseWindow must not depend on this object
        // still existing.
        const bool placed = self->hasCalculatedFinalOrchard;
        const int placedId = self->final_orchard_id;
        // A restored account keeps its own start orchard; this run's placement must not overwrite
        // it.
        if (!reloadRestoredAccount && placed) {
            GameManager::startOrchardID = placedId;
            StoreService::get().saveUserValue("startOrchardID", std::to_string(placedId));
        }
        Node* window = self->node();
        HubService::get().releaseWindow(window);
        if (reloadRestoredAccount) {
            // The reload comes first so that the music is picked by startOrchardID as it stands
            // afterwards.
            HubService::get().reloadAfterRestore(false);
            SoundService::get().startMusic(GameManager::startOrchardID);
        } else {
            SoundService::get().startMusic(placed ? placedId : GameManager::startOrchardID);
        }
        hooks().roadClosed(GameManager::startOrchardID);
    };
    if (!rt) {
        finish();
        return;
    }
    // At a height of 2436 the window ends at -2736. The finished state is saved after the slide,
    // not at the tap.
    ui::tweenAnchoredY(rt, -300 - height, 0.3f).onComplete(finish);
}

// ---- placement ----

void StartIntroScript::ContinueToWordTest() {
    UpdateIntroLoginButtonVisibility(IndexOf(wordTestPage));
    if (HSS) HSS->goToPage(IndexOf(wordTestPage));
    setActive(NextButton_Grey_GO, false);
    show(NextButton, true);
    show(PrevButton, true);
    test_level.clear();
    setAlpha(MoreWordText, 0);
    // Level 0 covers the first toggle as well as no choice at all.
    int level = 0;
    if (LevelToggles.size() > 1 && LevelToggles[1] && LevelToggles[1]->isOn())
        level = 1;
    else if (LevelToggles.size() > 2 && LevelToggles[2] && LevelToggles[2]->isOn())
        level = 2;
    InitWord(level, false);
}

void StartIntroScript::InitWord(int level, bool isEffect) {
    // Newest first: starting at 0 and retesting at 1 gives {1, 0}. RefreshDynamicLocalization
    // relies on this when it reads the front, and takes a size above 1 to mean that a retest took
    // place.
    test_level.insert(test_level.begin(), level);
    LevelTestWords::Show(WordToggles, level, isEffect);
}

std::string StartIntroScript::GetLevelText(int level) { return LevelTestWords::LevelText(level); }

void StartIntroScript::CalculateLevel() {
    // The rule sees the levels tried so far and the words marked as known, and returns either a
    // level to test again or a final orchard.
    const LevelTestOutcome o = LevelTestRule::Decide(test_level, LevelTestWords::Known(WordToggles));
    if (!o.retest) {
        ShowEnd(o.orchard);
        return;
    }
    InitWord(o.level, true);
    LevelTestWords::AnnounceRetest(MoreWordText, o.level, 0.8f);
    SoundService::get().playEffect("flip01", 1);
}

void StartIntroScript::ShowEnd(int orchardId) {
    // Stored before the page turns, since RefreshDynamicLocalization reads it in arrive, and
    // MarkPreLoginOnboardingComplete and ClosePage save it later.
    final_orchard_id = orchardId;
    hasCalculatedFinalOrchard = true;
    Handle<StartIntroScript> self(this);
    auto arrive = [self, orchardId] {
        if (!self) return;
        if (self->HSS) self->HSS->nextPage();
        if (self->turtleAmin) self->turtleAmin->setTrigger("Horray02");
        self->show(self->PrevButton, false);
        self->RefreshDynamicLocalization();
        OrchardService::get().loadPets(orchardId);
        OrchardService::get().loadPlots(orchardId);
    };
    if (!LoadingEffectCG) {
        arrive();
        return;
    }
    LoadingEffectCG->alpha = 0;
    LoadingEffectCG->node()->setActive(true);
    Handle<ui::CanvasGroup> cg(LoadingEffectCG);
    // The page turns once the cover has fully faded in. The cover waits a further 2.5 s, fades and
    // is off about 3.05 s after the start (0.3 + 2.5 + 0.25).
    ui::tweenAlpha(LoadingEffectCG, 1, 0.3f).onComplete([arrive, cg] {
        arrive();
        if (!cg) return;
        ui::tweenAlpha(cg.get(), 0, 0.25f).setDelay(2.5f).onComplete([cg] {
            if (cg) cg->node()->setActive(false);
            SoundService::get().playEffect("upgrade", GameManager::volume_upgrade);
        });
    });
}

// These texts carry arguments, which bindTerm does not store, so they are rebuilt here after a
// language change and when the result page arrives.
void StartIntroScript::RefreshDynamicLocalization() {
    if (test_level.size() > 1 && MoreWordText) {
        MoreWordText->setText(Localization::format("Intro/Try", GetLevelText(test_level.front())));
        LocaleFontApplier::ApplyFont(MoreWordText);
    }
    if (hasCalculatedFinalOrchard && ResultText && ResultText2) {
        ResultText->setText(ObjectInSceenInfo::GetOrchardText(final_orchard_id, true, false));
        LocaleFontApplier::ApplyFont(ResultText);
        ResultText2->setText(Localization::format("Misc/WordRange", LevelTestRule::RangeText(final_orchard_id)));
        LocaleFontApplier::ApplyFont(ResultText2);
    }
}
