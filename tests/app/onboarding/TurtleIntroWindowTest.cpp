// The orchard tour's window in the hub on a manual clock, with the orchard
// and the sound as recording fakes: the board's info button opens it the
// first time with the first-time Done text, every step glides the camera as
// the rules say, the music is ducked while it shows, and nothing of it runs
// once it has closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/onboarding/OnboardingFacade.h"
#include "app/onboarding/OnboardingWindows.h"
#include "app/onboarding/TurtleIntroScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "tests/app/onboarding/OnboardingFakes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace onboarding_test;

// Equality is exact, with no tolerance, so expected values have to come from the step table and
// cameraTime rather than from rounded decimals.
struct Glide {
    float x, seconds;
    bool operator==(const Glide& o) const { return x == o.x && seconds == o.seconds; }
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Glide's namespace; a
// failed list comparison then prints "1 in 0.5 s" instead of raw bytes.
void PrintTo(const Glide& g, std::ostream* os) { *os << g.x << " in " << g.seconds << " s"; }

// Both fakes write here through a raw pointer, so the record has to outlive every call they
// receive.
struct TourRecord {
    std::vector<Glide> glides;
    std::vector<std::string> calls;
    float cameraX = 4;  // where the orchard's camera stands before the tour
};

struct TourOrchard : OrchardService {
    TourRecord* r;
    explicit TourOrchard(TourRecord* rec) : r(rec) {}
    void setTouchCamera(bool on, bool release) override {
        r->calls.push_back(std::string(on ? "camera on" : "camera off") + (release ? " released" : ""));
    }
    float cameraCellX() const override { return r->cameraX; }
    // The camera lands on its target at once, so the next glide is measured from there even if the
    // seconds have not passed. The duration is handed back unchanged.
    float moveCameraToCellX(float x, float seconds) override {
        r->glides.push_back({x, seconds});
        r->cameraX = x;
        return seconds;
    }
};
struct TourSound : SoundService {
    TourRecord* r;
    explicit TourSound(TourRecord* rec) : r(rec) {}
    void playEffect(const std::string& key, float, float) override { r->calls.push_back("effect " + key); }
    void fadeMusic(float value, float seconds) override {
        // The casts truncate: a fade to 0.3 over 0.5 s becomes "music 30% in 500 ms", and 0.299
        // would read 29%.
        r->calls.push_back("music " + std::to_string(int(value * 100)) + "% in " + std::to_string(int(seconds * 1000)) + " ms");
    }
};

class TurtleIntroWindow : public testing_support::EngineTest {
protected:
    Fake hooks = std::make_shared<FakeOnboardingHooks>();
    TourRecord rec;
    UIController* hub = nullptr;

    void SetUp() override {
        const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string dir = assets ? assets : "assets";
        // The terms sit behind static calls, so those loaded by an earlier test in the same
        // process are not read again.
        if (!engine::Localization::has("TurtleIntro/Turtle_1"))
            for (const char* file : {"orchard_tour.json", "onboarding.json"})
                engine::Localization::loadFile(dir + "/terms/" + file);
        // The Done texts are compared with literal Chinese strings, so the language is fixed here.
        engine::Localization::setCurrentLanguage("zh-TW");
        provideRoad(*engine, hooks);
        engine->provide<OrchardService>(std::make_unique<TourOrchard>(&rec));
        engine->provide<SoundService>(std::make_unique<TourSound>(&rec));
        engine->provide<OnboardingService>(std::make_unique<OnboardingFacade>());
        OnboardingWindows::registerAll();
        GameManager::hasShowTurtleIntro = false;
        // A known screen class, on which the two counter steps and the home bar step move. On
        // class 0 those three would stay still, and the expected list below, which looks at moves
        // alone, would be too long.
        GameManager::TheDevice = 5;
        hub = UIController::build();
        frame();
    }
    // The flag and the installed hooks are process-wide and would otherwise carry over into the
    // next test.
    void TearDown() override {
        GameManager::hasShowTurtleIntro = false;
        OnboardingHooks::install(nullptr);
    }

    // Looked up afresh on each call, because closing removes the window and a kept pointer would
    // dangle. A null result is how the tests recognise a closed tour.
    TurtleIntroScript* tour() const {
        engine::Node* w = hub->WINDOW_TRANS ? hub->WINDOW_TRANS->find("turtleintro") : nullptr;
        return w ? w->getComponent<TurtleIntroScript>() : nullptr;
    }
    void tapInfoButton() {
        hub->InterfaceGO->find("OrchardBoard/SceneInfoButton")->getComponent<engine::ui::Button>()->click();
        // Long enough for the opening, the music fade request and the first glide to be on record
        // before the test looks.
        runFor(2);
    }
    // Needs an open window, since tour() is dereferenced unchecked; the tests assert that it is
    // not null first.
    std::string doneText() const { return tour()->Text_DoneButton->text; }
    // Matches whole entries, so an expected count of 1 shows both that the call came and that it
    // was not repeated.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : rec.calls) n += c == call;
        return n;
    }
};

TEST_F(TurtleIntroWindow, EveryStepGlidesTheCameraAsItsRulesSayAndTheFirstOpeningStartsTheGame) {
    tapInfoButton();
    ASSERT_NE(tour(), nullptr);
    EXPECT_EQ(hooks->value("hasShowTurtleIntro"), "1") << "stored when the tour first opens";
    EXPECT_EQ(doneText(), "開始遊戲 GO!");
    EXPECT_FALSE(TurtleIntroScript::isFirst()) << "cleared once the window started";
    EXPECT_EQ(count("camera off released"), 1);
    EXPECT_EQ(count("music 30% in 500 ms"), 1);

    // The first step goes from cell 4 to cell 1: a tenth of the 3 cells is 0.3 s, which the
    // minimum raises to 0.5 s.
    std::vector<Glide> expected = {{1, TurtleIntroSteps::cameraTime(4, 1)}};
    float at = 1;
    for (int page = 1; page < TurtleIntroSteps::kTotal; ++page) {
        tour()->Next();
        // Longer than the 0.75 s lock after a press; with a shorter wait the following Next would
        // be ignored and the page check would stop the test.
        runFor(1);
        ASSERT_EQ(tour()->currentPage(), page);
        const TourStep& s = TurtleIntroSteps::at(page);
        if (!s.moves) continue;  // a picture step leaves the camera where it was
        // The distance runs from the last moving step's target, which at holds across any picture
        // steps in between, just as the fake's cameraX does.
        expected.push_back({s.cameraX, TurtleIntroSteps::cameraTime(at, s.cameraX)});
        at = s.cameraX;
    }
    EXPECT_EQ(rec.glides, expected);

    tour()->Done();
    runFor(1);
    EXPECT_EQ(tour(), nullptr) << "the window is gone";
    EXPECT_EQ(count("camera on released"), 1);
    EXPECT_EQ(count("music 100% in 500 ms"), 1);
    // Nothing of it runs after it closed.
    const size_t glides = rec.glides.size(), calls = rec.calls.size();
    runFor(5);
    EXPECT_EQ(rec.glides.size(), glides);
    EXPECT_EQ(rec.calls.size(), calls);

    // The next opening returns to the game and stores nothing again.
    const size_t saved = hooks->saved.size();
    tapInfoButton();
    ASSERT_NE(tour(), nullptr);
    EXPECT_EQ(doneText(), "回到遊戲");
    EXPECT_EQ(hooks->saved.size(), saved);
}

TEST_F(TurtleIntroWindow, SkippingMidGlideClosesAndLeavesNothingRunning) {
    tapInfoButton();
    ASSERT_NE(tour(), nullptr);
    tour()->Next();  // the first plot: the camera glides, the spotlight waits for it
    // A single frame lets the step begin without letting its glide end, so the skip arrives while
    // work is still pending.
    frame();
    tour()->Skip();
    // The second call must change nothing: the touch camera is still expected back exactly once.
    tour()->Skip();
    // The closing is bracketed: at 0.39 s after the skip the window still stands, and at 0.79 s it
    // must be gone.
    runFor(0.39);
    EXPECT_NE(tour(), nullptr) << "the grey cover fades in first";
    runFor(0.4);
    EXPECT_EQ(tour(), nullptr);
    EXPECT_EQ(count("camera on released"), 1);
    const size_t calls = rec.calls.size();
    runFor(3);
    EXPECT_EQ(rec.calls.size(), calls);
}

}  // namespace
