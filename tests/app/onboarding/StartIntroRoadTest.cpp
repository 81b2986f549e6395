// The first-run window opened on the hub, driven by its buttons on a stepped
// clock, with the rest of the app behind a recording fake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/core/GameManager.h"
#include "app/onboarding/OnboardingWindows.h"
#include "app/onboarding/StartIntroLoginView.h"
#include "app/onboarding/StartIntroRuntimeLayout.h"
#include "app/onboarding/StartIntroScript.h"
#include "app/onboarding/StartIntroSurveyQuestionPage.h"
#include "app/onboarding/StartIntroUserDataSurveyView.h"
#include "app/ui/ToggleScript.h"
#include "app/ui/HubFacade.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SnapPager.h"
#include "tests/app/onboarding/OnboardingFakes.h"
#include "tests/support/EngineFixture.h"

namespace onboarding_test {
namespace {

using engine::SystemLanguage;

// Opens the real window on a real hub and reads results from three places: the road's public
// widgets, the shared record in `hooks`, and GameManager's static fields. Time moves only through
// frame() and runFor(), so each helper ends by stepping the clock far enough for its effect to
// show.
class StartIntroRoad : public testing_support::EngineTest {
protected:
    std::shared_ptr<FakeOnboardingHooks> hooks = std::make_shared<FakeOnboardingHooks>();
    UIController* hub = nullptr;
    StartIntroScript* road = nullptr;

    void SetUp() override {
        const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string dir = assets ? assets : "assets";
        // Loaded only when a known term is missing, since the term table is static and may still
        // be filled by an earlier test.
        if (!engine::Localization::has("Intro/Try")) engine::Localization::loadFile(dir + "/terms/onboarding.json");
        if (!engine::Localization::has("Common/Orchard"))
            engine::Localization::loadFile(dir + "/terms/object_in_scene.json");
        engine::Localization::setCurrentLanguage("zh-TW");
        provideRoad(*engine, hooks);
        OnboardingWindows::registerAll();
        // These fields are static and survive from test to test. A leftover hasShowOrchardQuiz,
        // for one, would make the road resume at the login step.
        GameManager::hasShowStartIntro = GameManager::hasShowOrchardQuiz = false;
        GameManager::hasShowUserDataSurvey = GameManager::hasFinishUserDataSurvey = false;
        GameManager::dataSurvey_0 = GameManager::dataSurvey_1 = -1;
        GameManager::startOrchardID = 0;
        // Built after the services are provided and the windows registered, because the hub later
        // opens "startintro" by that name.
        hub = UIController::build();
        frame();
    }
    void TearDown() override { OnboardingHooks::install(nullptr); }

    // Can be called again after destroyAllWindow(); `road` is then looked up afresh, as the old
    // pointer died with its window. The system language is set before the window opens because the
    // road picks its first page from it.
    void open(SystemLanguage system = SystemLanguage::English) {
        hooks->system = system;
        hub->openWindow("startintro");
        engine::Node* w = hub->WINDOW_TRANS->find("startintro");
        ASSERT_NE(w, nullptr);
        road = w->getComponent<StartIntroScript>();
        ASSERT_NE(road, nullptr);
        runFor(0.6);
    }
    int page() const { return road->CurrentPage(); }
    // Takes the page number from the node's place among the pager's children, so the tests need no
    // fixed numbers. The name must be that of an existing page, as the lookup is not checked.
    int index(const char* name) const {
        return int(road->HSS->node()->find(std::string("Viewport/Content/") + name)->siblingIndex());
    }
    // A button counts as shown only if its parents are active too; a null button counts as hidden.
    bool shown(engine::ui::Button* b) const { return b && b->node()->activeInHierarchy(); }
    void next() {
        road->NextButton->click();
        runFor(1);
    }
    void chooseLevel(int level) {
        road->LevelToggles[level]->setIsOn(true);
        frame();
    }
    // Switches on the first `words` toggles and clears none, so the number known equals `words`
    // only when no later word was ticked before. With 0 it just steps one frame.
    void tick(int words) {
        for (int i = 0; i < words; ++i) road->WordToggles[i]->toggle->setIsOn(true);
        frame();
    }
    // From the language page to the level page, in a language without the survey.
    void toLevelPage(const char* language = "ja") {
        road->SelectLanguage(language);
        runFor(1);
        // Four steps pass the welcome page and three introduction pages. In Chinese the same four
        // end on the survey's role question instead.
        for (int i = 0; i < 4; ++i) next();
    }
};

TEST_F(StartIntroRoad, SystemLanguageChoosesThePageTheRoadStartsOn) {
    struct Case {
        SystemLanguage system;
        int page;
        const char* code;
    };
    // Chinese without a script counts as Traditional. A language the road does not offer starts on
    // page 0 and saves no code, so value() gives "".
    const Case cases[] = {{SystemLanguage::Chinese, 1, "zh-TW"},
                          {SystemLanguage::ChineseTraditional, 1, "zh-TW"},
                          {SystemLanguage::ChineseSimplified, 1, "zh"},
                          {SystemLanguage::Japanese, 1, "ja"},
                          {SystemLanguage::Korean, 1, "ko"},
                          {SystemLanguage::English, 0, ""},
                          {SystemLanguage::Other, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Without this the English case would still find the "ko" saved by the case before it.
        hooks->saved.clear();
        open(c.system);
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(hooks->value("languageCode"), c.code);
        EXPECT_EQ(shown(road->NextButton), c.page != 0);
        // A language taken from the system leaves the choice unlocked; the lock belongs to a
        // tapped language button.
        EXPECT_FALSE(road->IsLanguageSelectionLocked());
        hub->destroyAllWindow();
        frame();
    }
}

TEST_F(StartIntroRoad, LanguageButtonLocksOnceAndUnknownCodesBecomeTraditionalChinese) {
    open();
    // An unoffered code falls back to zh-TW. The second call comes before the clock moves, so the
    // saved "zh-TW" also proves that the first choice held.
    road->SelectLanguage("fr");
    road->SelectLanguage("ko");  // during the wait: ignored
    runFor(1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(hooks->value("languageCode"), "zh-TW");
    EXPECT_EQ(hooks->value("language"), "0");
    EXPECT_EQ(engine::Localization::currentLanguage(), "zh-TW");
    EXPECT_TRUE(shown(road->NextButton));
    EXPECT_EQ(road->nextButtonLocalize->text, engine::Localization::get("Button/Start"));
    EXPECT_TRUE(shown(road->introLoginButton));
    // The button that gets disabled is the one for the language actually applied, zh-TW, though
    // "fr" was asked for.
    const auto* zhTW = road->node()->find("Parent/Horizontal Scroll Snap/Viewport/Content/Page_Language/Lang_zh-TW");
    ASSERT_NE(zhTW, nullptr);
    EXPECT_FALSE(zhTW->getComponent<engine::ui::Button>()->interactable);
}

TEST_F(StartIntroRoad, LevelPageWaitsForALevelAndPrevKeepsIt) {
    open();
    toLevelPage("ja");
    EXPECT_EQ(page(), index("Page_Level")) << "no survey in Japanese";
    EXPECT_FALSE(shown(road->introLoginButton));
    EXPECT_FALSE(shown(road->NextButton));
    // Level 2 is advanced. Choosing it is what brings up the next button, which stays hidden while
    // no level is set.
    chooseLevel(2);
    EXPECT_TRUE(shown(road->NextButton));
    next();
    EXPECT_EQ(page(), index("Page_WordTest"));
    EXPECT_TRUE(shown(road->PrevButton));
    EXPECT_EQ(road->WordToggles[0]->toggle_text->text, "culinary");
    road->PrevButton->click();
    runFor(1);
    EXPECT_EQ(page(), index("Page_Level"));
    EXPECT_TRUE(road->LevelToggles[2]->isOn());
    EXPECT_TRUE(shown(road->NextButton));
    // Switching off the chosen toggle is undone, so once a level is picked the page cannot return
    // to having none.
    road->LevelToggles[2]->setIsOn(false);  // a chosen level cannot be switched off
    EXPECT_TRUE(road->LevelToggles[2]->isOn());
}

TEST_F(StartIntroRoad, RetestSwapsTheWordsAndThePlacementIsStoredAtTheLoginStep) {
    open();
    toLevelPage("ja");
    chooseLevel(0);
    next();
    tick(19);
    next();
    EXPECT_EQ(page(), index("Page_WordTest")) << "19 of 20 at beginner: a retest";
    // Newest first: the retest at intermediate (1) sits in front of the first test at beginner
    // (0).
    EXPECT_EQ(road->test_level, (std::vector<int>{1, 0}));
    for (auto* w : road->WordToggles) EXPECT_FALSE(w->toggle->isOn()) << "ticks do not carry over";
    EXPECT_EQ(road->WordToggles[0]->toggle_text->text, "cherish");
    EXPECT_EQ(road->MoreWordText->text, engine::Localization::format("Intro/Try", engine::Localization::get("Intro/Intermediate")));
    EXPECT_EQ(hooks->count("effect flip01"), 1);
    // No word known at intermediate still gives a placement: orchard 4, whose range starts at 4 x
    // 1,000 + 1 = 4,001.
    tick(0);
    next();
    // A loading effect covers the result page at first, so the wait goes beyond the one second in
    // next().
    runFor(3);
    EXPECT_EQ(page(), index("Page_Result"));
    EXPECT_EQ(road->ResultText2->text, engine::Localization::format("Misc/WordRange", " 4,001-5,000 "));
    // Third from the end, because two more calls follow the pets load. Recording another call at
    // this step would shift the index.
    EXPECT_EQ(hooks->calls[hooks->calls.size() - 3], "pets 4");
    EXPECT_EQ(hooks->count("plots 4"), 1);
    EXPECT_FALSE(hooks->has("startOrchardID")) << "nothing is stored before the login step";

    engine::Localization::setCurrentLanguage("ko");
    // The number shown is one above the stored id: orchard 4 reads as 5.
    EXPECT_EQ(road->ResultText->text, "과수원5") << "a language change re-translates the result";
    next();
    EXPECT_EQ(page(), index("Page_Login"));
    // Leaving the result page is what stores the placement, together with the quiz flag that lets
    // a restart resume here.
    EXPECT_EQ(hooks->value("startOrchardID"), "4");
    EXPECT_EQ(hooks->value("hasShowOrchardQuiz"), "1");
    EXPECT_EQ(GameManager::startOrchardID, 4);
}

TEST_F(StartIntroRoad, SurveyAnswersAndSkipsDecideWhatIsStored) {
    struct Case {
        const char* name;
        int role;   // option index, -1 skips the role question
        int stage;  // option index, -1 skips the stage question
        // True as soon as the role is answered; a skipped stage question does not undo it.
        bool finished;
        std::string survey0, survey1;
    };
    // Options are listed in display order but stored as codes, and the two differ: option 1
    // (worker) stores 2 and option 2 (teacher) stores 1. A teacher's stage option 5 is the cram
    // school, code 8. Skipping the role skips the stage question as well and stores no answer.
    const Case cases[] = {
        {"skip the role", -1, -1, false, "", ""},
        {"worker", 1, -1, true, "2", ""},
        {"student, stage skipped", 0, -1, true, "0", ""},
        {"teacher at a cram school", 2, 5, true, "1", "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hooks->saved.clear();
        // Static, so the finished flag of one case would otherwise reach the next.
        GameManager::hasFinishUserDataSurvey = false;
        open();
        road->SelectLanguage("zh");
        runFor(1);
        for (int i = 0; i < 4; ++i) next();
        ASSERT_EQ(page(), index("Page_UserSurvey"));
        // Stored on arrival at the question, before any answer, so a skipped survey also counts as
        // shown.
        EXPECT_EQ(hooks->value("hasShowUserDataSurvey"), "1");
        auto* role = road->userDataSurveyView->rolePage;
        // The term number follows the option's place here, not the stored code: teacher is option
        // 2 with term A_2, but code 1.
        EXPECT_EQ(role->optionToggles[2]->toggle_text->text, engine::Localization::get("UserDataSurvey/A_2", "zh"));
        // The question has its own next button, which stays off until an option is chosen.
        EXPECT_FALSE(role->nextButton->node()->activeSelf());
        if (c.role < 0) {
            role->skipButton->click();
        } else {
            role->optionToggles[c.role]->toggle->setIsOn(true);
            role->nextButton->click();
        }
        runFor(1);
        // Reached only for roles with a stage question, student and teacher here; the worker and
        // the skipped role are already on the level page.
        if (page() == index("Page_UserSurveyStage")) {
            auto* stage = road->userDataSurveyView->stagePage;
            if (c.stage < 0) {
                stage->skipButton->click();
            } else {
                stage->optionToggles[c.stage]->toggle->setIsOn(true);
                stage->nextButton->click();
            }
            runFor(1);
        }
        EXPECT_EQ(page(), index("Page_Level"));
        // Checks for the key itself, as the flag must not be saved at all when the role is
        // skipped.
        EXPECT_EQ(hooks->has("hasFinishUserDataSurvey"), c.finished);
        EXPECT_EQ(hooks->value("dataSurvey_0"), c.survey0);
        EXPECT_EQ(hooks->value("dataSurvey_1"), c.survey1);
        hub->destroyAllWindow();
        frame();
    }
}

TEST_F(StartIntroRoad, LoginFromAnIntroPageSkippedOrMadeANewAccountReturnsThere) {
    open();
    road->SelectLanguage("ko");
    runFor(1);
    next();  // the first introduction page
    // Remembered because the login can be opened from several introduction pages and has to lead
    // back to the one it came from.
    const int intro = page();
    road->introLoginButton->click();
    runFor(1);
    EXPECT_EQ(page(), index("Page_Login"));
    EXPECT_FALSE(shown(road->NextButton));
    road->loginView->SkipLogin();
    // Longer than the usual second, to take in the slide back and the fade of the controls.
    runFor(1.2);
    EXPECT_EQ(page(), intro);
    EXPECT_TRUE(shown(road->NextButton));
    EXPECT_TRUE(shown(road->introLoginButton));
    EXPECT_FLOAT_EQ(road->introNextCanvasGroup->alpha, 1.f) << "the controls faded back in";

    // A new account: the account-created page, whose button returns to the same page.
    road->introLoginButton->click();
    runFor(1);
    road->loginView->LoginWithGoogle();
    EXPECT_EQ(hooks->calls.back(), "login social 0");
    // The result alone is not believed: the road also asks loggedIn(), which is still false, and
    // stays on the login page.
    hooks->pendingLogin(LoginCompletionResult::AccountCreated);  // nobody logged in: ignored
    frame();
    EXPECT_EQ(page(), index("Page_Login"));
    hooks->logged = true;
    // The same parked callback again, now with the login in place, so the earlier call must not
    // have used up the request.
    hooks->pendingLogin(LoginCompletionResult::AccountCreated);
    runFor(1);
    EXPECT_EQ(page(), index("Page_AccountCreatedSuccess"));
    road->node()->find("Parent/Horizontal Scroll Snap/Viewport/Content/Page_AccountCreatedSuccess/AccountCreatedNextButton")
        ->getComponent<engine::ui::Button>()
        ->click();
    runFor(1.2);
    EXPECT_EQ(page(), intro);
    EXPECT_FALSE(shown(road->introLoginButton)) << "logged in now";
}

TEST_F(StartIntroRoad, RestoredAccountClosesWithAReloadAndKeepsItsStartOrchard) {
    open();
    road->SelectLanguage("zh-TW");
    runFor(1);
    road->introLoginButton->click();
    runFor(1);
    road->loginView->LoginWithEmail();
    // Set before the callback runs, since the road reads the restored orchard while it closes:
    // "music 7" below comes from this value.
    GameManager::startOrchardID = 7;  // what the restore brought back
    hooks->logged = true;
    hooks->pendingLogin(LoginCompletionResult::ExistingAccountRestored);
    runFor(1);
    EXPECT_EQ(hub->WINDOW_TRANS->find("startintro"), nullptr);
    EXPECT_EQ(hub->windowCount(), 0);
    EXPECT_EQ(hooks->value("hasShowStartIntro"), "1");
    // The restored orchard is used but not written back, so no placement from this road can
    // replace it.
    EXPECT_FALSE(hooks->has("startOrchardID"));
    EXPECT_EQ(hooks->count("reload"), 1);
    EXPECT_EQ(hooks->count("music 7"), 1);
    EXPECT_TRUE(GameManager::hasShowStartIntro);
}

TEST_F(StartIntroRoad, ARestartAfterTheResultResumesAtTheLoginStep) {
    // The state left by quitting after the result: the quiz is done and an orchard is placed.
    // Japanese alone would start the road on page 1; these two values send it to the login step.
    GameManager::hasShowOrchardQuiz = true;
    GameManager::startOrchardID = 3;
    open(SystemLanguage::Japanese);
    runFor(1);
    EXPECT_EQ(page(), index("Page_Login"));
    road->loginView->SkipLogin();
    runFor(1);
    EXPECT_EQ(page(), index("Page_LoginSuccess"));
    // Skipped: the page does not claim a login or a backup.
    EXPECT_EQ(road->loginSuccessPage->find("Title")->getComponent<engine::ui::Label>()->text,
              engine::Localization::get("Intro/LoginSkipped_Title"));
    EXPECT_EQ(road->loginSuccessPage->find("Text")->getComponent<engine::ui::Label>()->text,
              engine::Localization::get("Intro/LoginSkipped_Text"));
    road->FinishRestoredLogin();
    // Each count of 1 below depends on this second call being ignored; otherwise the music, the
    // close and the camera would be recorded twice.
    road->FinishRestoredLogin();  // a second tap during the slide
    runFor(1);
    EXPECT_EQ(hub->windowCount(), 0);
    EXPECT_EQ(hooks->count("music 3"), 1);
    EXPECT_EQ(hooks->count("closed 3"), 1);
    // The placement was stored before the restart, so finishing does not save it again.
    EXPECT_FALSE(hooks->has("startOrchardID"));
    EXPECT_EQ(hooks->count("camera on"), 1);
}

// Every text the road shows, in each interface language: a walk through every
// kind of page, then each language in turn, with no term missing a text.
TEST_F(StartIntroRoad, EveryTextHasATermInEachLanguage) {
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string dir = assets ? assets : "assets";
    // Starts from an empty table, so terms loaded by another test cannot hide one that these two
    // files lack.
    engine::Localization::clear();
    ASSERT_TRUE(engine::Localization::loadFile(dir + "/terms/onboarding.json"));
    ASSERT_TRUE(engine::Localization::loadFile(dir + "/terms/object_in_scene.json"));
    // Begins after the files are loaded and before the window opens, so it holds the lines logged
    // by the walk itself.
    engine::Log::Capture cap;
    open();
    road->SelectLanguage("zh-TW");
    runFor(1);
    for (int i = 0; i < 4; ++i) next();
    auto* survey = road->userDataSurveyView;
    survey->rolePage->optionToggles[2]->toggle->setIsOn(true);  // a teacher: the longest stage list
    survey->rolePage->nextButton->click();
    runFor(1);
    ASSERT_EQ(page(), index("Page_UserSurveyStage"));
    survey->stagePage->skipButton->click();
    runFor(1);
    ASSERT_EQ(page(), index("Page_Level"));
    chooseLevel(0);
    next();
    // Every word known at beginner forces the retest, the only way to its message on the word
    // page.
    tick(20);
    next();  // a retest: its message
    ASSERT_EQ(road->test_level.size(), 2u);
    tick(5);
    next();
    runFor(3);
    ASSERT_EQ(page(), index("Page_Result"));
    // Each switch re-translates the texts already built, so one walk covers four languages.
    for (const char* code : {"zh", "ja", "ko", "zh-TW"}) engine::Localization::setCurrentLanguage(code);
    // Relies on a missing term being logged with its name in quotes: a line with "Intro/ right
    // after a quote names a term that has no text.
    for (const auto& line : cap.lines())
        for (const char* prefix : {"Intro/", "Button/", "UserDataSurvey/", "Misc/", "Common/"})
            EXPECT_EQ(line.find(std::string("\"") + prefix), std::string::npos) << line;
    EXPECT_FALSE(road->MoreWordText->text.empty());
}

TEST_F(StartIntroRoad, DisclaimerOpensOnlyTheTermsAndThePrivacyPolicy) {
    open();
    road->loginView->OpenDisclaimerLink("terms");
    road->loginView->OpenDisclaimerLink("privacy");
    // Anything but the two known names is dropped before openUrl is reached, so the count stays at
    // 2.
    road->loginView->OpenDisclaimerLink("javascript:alert(1)");
    int opened = 0;
    // rfind from position 0 is a prefix test; each match adds 1.
    for (const auto& c : hooks->calls) opened += c.rfind("open ", 0) == 0;
    EXPECT_EQ(opened, 2);
}

TEST_F(StartIntroRoad, LayoutRunsOnlyWhenTheScreenChanges) {
    open();
    auto* layout = road->getComponent<StartIntroRuntimeLayout>();
    ASSERT_NE(layout, nullptr);
    // Taken after opening, so the passes made while the window was built do not matter.
    const int passes = layout->layoutPasses;
    runFor(0.5);
    EXPECT_EQ(layout->layoutPasses, passes);
    auto& screen = engine::ui::Screen::get();
    // Cuts 40 off the bottom and 40 off the top, hence the height less 80.
    screen.setSafeArea({0, 40, float(screen.width()), float(screen.height()) - 80});
    runFor(0.1);
    // Exactly one more, although several frames pass: the layout runs on the change and not on
    // each frame after it.
    EXPECT_EQ(layout->layoutPasses, passes + 1);
    // The screen is shared by the whole process, so the safe area is put back for later tests.
    screen.setSafeArea({});
}

}  // namespace
}  // namespace onboarding_test
