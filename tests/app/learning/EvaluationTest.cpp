// The level test half on its own, on a manual clock: walks from a level
// through its retests to the suggested orchard, the result's texts, going
// back to the level page, and closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/learning/EvaluationScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

// Notes each effect key, in call order, in a list the fixture owns. Only a plain pointer is held,
// so that list has to outlive the service; the two float arguments are dropped.
struct Sound : SoundService {
    std::vector<std::string>* effects;
    explicit Sound(std::vector<std::string>* e) : effects(e) {}
    void playEffect(const std::string& key, float, float) override { effects->push_back(key); }
};

class Evaluation : public testing_support::EngineTest {
protected:
    // The window opened last. open() moves it on, so a pointer taken from an earlier opening shows
    // the old window.
    EvaluationScript* e = nullptr;
    std::vector<std::string> effects;

    static void SetUpTestSuite() {
        // Without the variable the path is relative, so the test must then run from the folder
        // that holds assets/.
        const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string terms = std::string(a ? a : "assets") + "/terms/";
        for (const char* f : {"onboarding.json", "object_in_scene.json", "level_test.json", "ui.json"})
            ASSERT_TRUE(engine::Localization::loadFile(terms + f)) << f;
    }
    void SetUp() override {
        // Set before the window is built, as the tests compare its texts with zh-TW wording.
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<SoundService>(std::make_unique<Sound>(&effects));
        open();
    }
    // A new opening of the window.
    void open() {
        auto* canvas = engine::ui::UiFactory::canvas("Test");
        engine::Node* n = EvaluationScript::build(canvas->node());
        n->setActive(true);
        e = n->getComponent<EvaluationScript>();
        // Moves the manual clock on 0.6 s, so a test begins with a window that has had time to
        // open.
        runFor(0.6);
    }
    int page() const { return e->pager->currentPage(); }
    void tick(int n) {
        // Only turns toggles on: ticking 3 after 19 leaves 19 on unless a flip cleared them in
        // between. The index is unchecked, so n may not exceed the number of toggles.
        for (int i = 0; i < n; ++i) e->WordToggles[size_t(i)]->toggle->setIsOn(true);
    }
    // Chooses `level` and walks the word lists with these ticks; returns the lists shown.
    int walk(int level, const std::vector<int>& ticks) {
        e->LevelToggles[size_t(level)]->setIsOn(true);
        e->NextButton->click();
        int lists = 0;
        for (int t : ticks) {
            // A walk that reaches its result early leaves the remaining ticks unused, and the
            // lower count returned gives that away.
            if (page() != EvaluationScript::kWordPage) break;
            ++lists;
            tick(t);
            e->NextButton->click();
            runFor(0.7);  // the flip of a retest
        }
        return lists;
    }
};

TEST_F(Evaluation, WalksEndInTheOrchardsOfTheLevelTable) {
    struct Case {
        int level;
        std::vector<int> ticks;
        int orchard, lists;
    };
    // Ticks are given per list shown. In the last row, 1 tick at level 2 asks level 1, 0 there
    // asks level 0, and 4 there ends in orchard 0 after three lists.
    const std::vector<Case> cases = {
        {0, {3}, 0, 1},          {0, {12}, 2, 1},        {0, {18}, 3, 1},
        // 19 at level 0 asks level 1; 20 there asks level 2; 0 there is orchard 7 (level 1 was asked).
        {0, {19, 20, 0}, 7, 3},
        // 1 at level 1 asks level 0; 19 there is orchard 3 (level 1 was asked).
        {1, {1, 19}, 3, 2},      {1, {10}, 5, 1},        {1, {19, 13}, 8, 2},
        {2, {14}, 9, 1},         {2, {1, 10}, 5, 2},     {2, {1, 0, 4}, 0, 3},
    };
    for (const Case& c : cases) {
        // Each case gets its own window, so no ticks or tested levels carry over from the case
        // before.
        open();
        EXPECT_EQ(walk(c.level, c.ticks), c.lists) << c.level << " " << c.ticks.size();
        EXPECT_EQ(e->shownOrchard, c.orchard) << c.level << " " << c.ticks[0];
        runFor(0.5);
        EXPECT_EQ(page(), EvaluationScript::kResultPage);
    }
}

TEST_F(Evaluation, RetestFlipsTheWordsAndTheResultShowsNameAndRange) {
    EXPECT_FALSE(e->NextButton->node()->activeSelf()) << "no level chosen yet";
    EXPECT_TRUE(e->NextButton_Grey_GO->activeSelf());
    e->LevelToggles[0]->setIsOn(true);
    EXPECT_TRUE(e->NextButton->node()->activeSelf());
    e->NextButton->click();
    EXPECT_EQ(page(), EvaluationScript::kWordPage);
    EXPECT_EQ(e->WordToggles[0]->toggle_text->text, "come");
    tick(19);
    // Emptied after the ticking, so the exact comparison below covers the click on Next alone.
    effects.clear();
    e->NextButton->click();
    // The newest level stands in front: 0 was tested first, then 1 was put before it.
    EXPECT_EQ(e->test_level, (std::vector<int>{1, 0}));
    EXPECT_EQ(effects, (std::vector<std::string>{"click_2", "flip01"}));
    EXPECT_EQ(e->MoreWordText->text, "再試試中級的單字吧！");
    // The text is set at the click but still transparent; two seconds later it has faded in to
    // half opacity.
    EXPECT_EQ(e->MoreWordText->color.a, 0);
    runFor(1.0);
    // Every toggle is off and, after its flip, shows the new level's word.
    for (auto* t : e->WordToggles) EXPECT_FALSE(t->toggle->isOn());
    EXPECT_EQ(e->WordToggles[0]->toggle_text->text, "cherish");
    // Index 19 is the last one a full walk of 20 ticks reaches, so both ends of the list are seen
    // to change.
    EXPECT_EQ(e->WordToggles[19]->toggle_text->text, "friction");
    runFor(1.0);
    EXPECT_NEAR(e->MoreWordText->color.a, 0.5f, 0.01f);
    tick(3);
    e->NextButton->click();
    runFor(0.4);
    EXPECT_EQ(page(), EvaluationScript::kResultPage);
    EXPECT_EQ(e->ResultText->text, engine::Localization::get("Common/Orchard") + "5");
    // The fifth block of a thousand words: 4 x 1,000 + 1 up to 5 x 1,000, matching the 5 in the
    // name above.
    EXPECT_EQ(e->ResultText2->text, "第 4,001-5,000 個單字");
    EXPECT_TRUE(e->CloseButton->node()->activeSelf());
    EXPECT_FALSE(e->PrevButton->node()->activeSelf());
    EXPECT_FALSE(e->NextButton->node()->activeSelf());
    runFor(3.0);
    EXPECT_FALSE(e->LoadingEffectCG->node()->activeSelf());
    EXPECT_FALSE(e->NextButton_Grey_GO->activeSelf());
    EXPECT_EQ(effects.back(), "upgrade");
}

TEST_F(Evaluation, BackToTheLevelsClearsTheTestedLevelsAndCloseActsOnce) {
    walk(0, {19});
    EXPECT_EQ(e->test_level, (std::vector<int>{1, 0}));
    e->PrevButton->click();
    EXPECT_EQ(page(), EvaluationScript::kLevelPage);
    EXPECT_FALSE(e->PrevButton->node()->activeSelf());
    EXPECT_TRUE(e->NextButton->node()->activeSelf());
    // No level is chosen again here: the choice of level 0 outlasts the way back, and the list of
    // tested levels restarts from it.
    e->NextButton->click();
    EXPECT_EQ(e->test_level, (std::vector<int>{0}));
    tick(19);
    e->NextButton->click();
    // Had level 1 stayed in the list, 19 ticks at level 0 would have ended in orchard 3, as in the
    // table's {1, 19} walk.
    EXPECT_EQ(e->test_level, (std::vector<int>{1, 0})) << "level 1 may be asked again";

    effects.clear();
    e->CloseButton2->click();
    e->CloseButton2->click();
    runFor(0.5);
    // One entry for two clicks: the second finds the window already closing and plays nothing.
    EXPECT_EQ(effects, (std::vector<std::string>{"click_2"}));
    EXPECT_FALSE(e->node()->activeSelf()) << "closed";
}

}  // namespace
