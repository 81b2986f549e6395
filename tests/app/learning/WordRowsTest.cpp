/*
 * Checks how a word row looks, what tapping its star saves, and which words a session lists and
 * hands to the detail window. The plain tests pass flags or text lines to the WordRowLook
 * functions and compare the values that come back. The LearningTest ones need the fixture's engine
 * and stored learning rows: a star's state goes from the bound word through StarToggle into the
 * row under that word's id, and the built star is then stepped frame by frame to watch its
 * effects. The list test puts a recorder in place of the learning hooks to see what a session
 * passes out.
 */
#include "LearningFixture.h"

#include "app/learning/Check_Multiple_Script.h"
#include "app/ui/effects/CheckStarEffect.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "app/learning/StarToggle.h"
#include "app/learning/WordRowLook.h"

namespace learning_test {
namespace {

using WordRowLook::Outline;

TEST(WordRowLook, OutlineByTheSessionFlags) {
    struct Case {
        bool incorrect, unsure, peek;
        Outline outline;
    };
    // The third case sets unsure and peek together and gets Red, so doubt outranks a peek; Green
    // is left for a peek alone.
    const Case cases[] = {{false, false, false, Outline::None}, {true, false, false, Outline::Red},
                          {false, true, true, Outline::Red},    {false, false, true, Outline::Green}};
    for (const auto& c : cases) {
        Data_EnglishContent w(1, "a");
        w.is_incorrect = c.incorrect;
        w.is_unsure = c.unsure;
        w.is_peek = c.peek;
        EXPECT_EQ(WordRowLook::OutlineFor(w), c.outline);
    }
    const auto open = WordRowLook::CoverFor(false), shut = WordRowLook::CoverFor(true);
    EXPECT_FLOAT_EQ(open.buttonScaleX, 0.95f);
    EXPECT_FLOAT_EQ(open.coverScaleX, 0.0f);
    EXPECT_FLOAT_EQ(shut.buttonScaleX, 1.0f);
    EXPECT_FLOAT_EQ(shut.eyeAlpha, 1.0f);
}

// Every meaning line gets a row, whatever the part-of-speech lines number.
TEST(WordRowLook, FullMeaningsFillEveryRowWhenLineCountsDiffer) {
    struct Case {
        std::vector<std::string> meanings, pos;
        std::vector<WordRowLook::MeaningRow> rows;
    };
    // The third argument stands in for the first meaning, so "m1" comes back marked up and later
    // lines stay plain. Three meanings with one part of speech leave the last two blank, a surplus
    // "v." is dropped, and with no meanings there is no row even though the marked-up text was
    // given.
    const Case cases[] = {
        {{"m1", "m2"}, {"n.", "v."}, {{"<b>m1</b>", "n."}, {"m2", "v."}}},
        {{"m1", "m2", "m3"}, {"n."}, {{"<b>m1</b>", "n."}, {"m2", ""}, {"m3", ""}}},
        {{"m1"}, {"n.", "v."}, {{"<b>m1</b>", "n."}}},
        {{}, {"n."}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WordRowLook::FullMeanings(c.meanings, c.pos, "<b>m1</b>"), c.rows);
}

TEST_F(LearningTest, StarTogglesSaveTheWordBoundLast) {
    Data_EnglishContent a(3, "w3"), b(4, "w4");
    a.is_toggled = 1;
    StarToggle star(3);
    star.Init(&a);
    EXPECT_EQ(star.currentNum(), 1);
    star.Init(&b);  // a reused card moves on to the next word
    struct Step {
        int state;
        const char* effect;
    };
    // Word b starts at 0, so four taps run 1, 2, 0 and back to 1. The bubble effect belongs to the
    // step from 0 to 1; the other two steps click.
    for (const auto& s : {Step{1, "bubble_break1"}, Step{2, "click_2"}, Step{0, "click_2"}, Step{1, "bubble_break1"}}) {
        const auto r = star.Tap();
        EXPECT_EQ(r.state, s.state);
        EXPECT_EQ(r.effect, s.effect);
        EXPECT_TRUE(r.saved);
        EXPECT_EQ(learningRow(4), (std::vector<int64_t>{s.state, 0, 0, 0, 0}));
    }
    // Word 3 was bound first but never tapped while bound, so it has no stored row and its record
    // keeps its 1.
    EXPECT_TRUE(learningRow(3).empty());
    EXPECT_EQ(a.is_toggled, 1);

    StarToggle unbound;
    // The flag can be set with no word bound, but a tap then has no row to write and reports saved
    // as false.
    unbound.SetFlag(1);
    EXPECT_TRUE(unbound.isMyWord());
    EXPECT_FALSE(unbound.Tap().saved);
    unbound.Init(&a);
    // The word's toggle is 1 and still isMyWord is false, so the two must not be taken for the
    // same state.
    EXPECT_FALSE(unbound.isMyWord());
}

// Starring a word pops its star (the burst); taking the star off springs
// the empty star back while the full one fades.
TEST_F(LearningTest, StarringPlaysTheBurstAndUnstarringItsReverse) {
    Data_EnglishContent w(5, "w5");
    auto* canvas = engine::ui::UiFactory::canvas("Test");
    Check_Multiple_Script* star = Check_Multiple_Script::build(canvas->node(), "check_Multiple_Script");
    star->Init(&w);
    engine::Node* on = star->node()->find("TopImage/StarOn");
    engine::Node* off = star->node()->find("TopImage/StarOff");
    auto* fade = star->node()->find("TopImage/StarFade")->getComponent<engine::ui::Label>();
    ASSERT_NE(star->CSE, nullptr);
    ASSERT_NE(star->CSE_Uncheck, nullptr);
    auto step = [&](double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame: 0.1 seconds is 6 frames,
        // 0.4 is 24.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    };
    engine::ui::PointerEvent tap;
    star->onPointerClick(tap);
    EXPECT_EQ(w.is_toggled, 1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FLOAT_EQ(on->localScale.x, 0.1f);  // it pops from small
    step(0.1);
    EXPECT_GT(on->localScale.x, 0.1f);
    step(0.4);
    EXPECT_NEAR(on->localScale.x, 0.4f, 1e-4);
    EXPECT_FLOAT_EQ(star->CSE->TransImage2->color.a, 0);  // the ring grows unseen

    star->onPointerClick(tap);
    EXPECT_EQ(w.is_toggled, 0);
    EXPECT_TRUE(off->activeSelf());
    // Read before any step, so the click itself must set the starting pose.
    EXPECT_EQ(off->localScale.x, 0);
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    step(0.5);
    EXPECT_NEAR(off->localScale.x, 1, 1e-4);
    EXPECT_NEAR(fade->color.a, 0, 1e-4);
}

TEST_F(LearningTest, WordListNoticesAndTheDetailHandOff) {
    struct Detail : FakeLearningHooks {
        std::vector<int32_t> ids;
        const Data_EnglishContent* first = nullptr;
        int from = -1;
        void openWordDetail(const WordRefs& words, int32_t, int fromType) override {
            ids.clear();
            for (const auto& w : words) ids.push_back(w->id);
            first = words.empty() ? nullptr : words.front().get();
            from = fromType;
        }
    };
    auto detail = std::make_shared<Detail>();
    learning_test::provideLearning(*engine, detail, core);
    struct Case {
        int status;
        bool notice;
    };
    for (const auto& c : {Case{Data_Plot::Brown, true}, Case{Data_Plot::Green, false},
                          Case{Data_Plot::Yellow, true}, Case{Data_Plot::Blue, false}}) {
        auto s = CourseSession::ForPlot(Constants::LearnType_Look, 0, 10, 19);
        const auto rows = s.WordListRows(c.status);
        // Eleven rows are the ten words plus one notice, which stands first and is told apart by
        // its negative id.
        ASSERT_EQ(rows.size(), c.notice ? 11u : 10u);
        EXPECT_EQ(rows.front().id < 0, c.notice);
        s.ForDetailWindow(true);
        // Still ten with a notice on the list: the notice row is not handed to the detail window.
        EXPECT_EQ(detail->ids.size(), 10u);
        EXPECT_EQ(detail->from, 0);
        EXPECT_EQ(detail->first, &s.questionAnswerList().front()) << "the session's own record, not a copy";
        s.ForDetailWindow(false);
        EXPECT_TRUE(s.data_list().empty());
    }
    // A quiz session's list has no notice.
    auto water = CourseSession::ForPlot(Constants::LearnType_Water, 2, 10, 19);
    EXPECT_EQ(water.WordListRows(Data_Plot::Yellow).size(), 10u);
}

}  // namespace
}  // namespace learning_test
