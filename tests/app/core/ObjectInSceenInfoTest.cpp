/*
 * Checks the ObjectInSceenInfo helpers: tween-based timers, shuffles and random picks, parsing of
 * numbers with a fallback, feedback animations, layout refresh and localized texts. Timers and
 * animations advance when a test calls frame or runFor, so the state is read at chosen moments of
 * engine time. Random tests fix the seed and then check properties or frequencies instead of exact
 * sequences. The text tests fill the localization table themselves, except the last, which loads
 * the packaged terms from a directory named by the environment.
 */
#include "app/core/ObjectInSceenInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Localization;
using engine::Vec3;
using Info = ObjectInSceenInfo;

// The vector is taken by value, so the caller's copy keeps the order under test.
std::vector<int32_t> sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ---- timers

class ObjectInSceenInfoTimers : public testing_support::EngineTest {};

TEST_F(ObjectInSceenInfoTimers, ZeroTimerFiresOnALaterFrameAndAKilledOneNever) {
    int zero = 0, killed = 0;
    // Even a zero delay must not call the handler from inside getTweener or onComplete, so the
    // count is read once before and once after the next frame.
    Info::getTweener(0).onComplete([&] { ++zero; });
    engine::Tween t = Info::getTweener(1).onComplete([&] { ++killed; });
    EXPECT_EQ(zero, 0);
    frame();
    EXPECT_EQ(zero, 1);
    // The one-second timer is about half done here, so the kill meets a running tween.
    runFor(0.5);
    Info::KillTweener(t);
    // A second kill of the same handle and a kill of an empty handle must both do nothing.
    Info::KillTweener(t);
    Info::KillTweener({});
    // This goes past the moment at which the killed timer would have completed.
    runFor(1);
    EXPECT_EQ(killed, 0);
}

TEST_F(ObjectInSceenInfoTimers, RepeatingTickRunsUntilKilled) {
    int ticks = 0;
    // With -1 loops the timer has no end, so the ticks are counted through onStepComplete and not
    // onComplete. Thirty seconds at five seconds a loop give 30 / 5 = 6 ticks.
    engine::Tween tick = Info::getTweener(5).setLoops(-1).onStepComplete([&] { ++ticks; });
    runFor(30);
    EXPECT_EQ(ticks, 6);
    Info::KillTweener(tick);
    // Ten more seconds would add two ticks if the kill had not worked.
    runFor(10);
    EXPECT_EQ(ticks, 6);
}

// ---- shuffles and random values

TEST(ObjectInSceenInfo, ShufflesKeepTheirElements) {
    engine::Random::seed(11);
    std::vector<int32_t> empty, one{42};
    Info::ShuffleArray(empty);
    Info::ShuffleArray(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int32_t>{42});
    std::vector<std::string> words{"a", "b", "c"};
    Info::ShuffleArray(words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c"}));

    // ShuffleArrayAndCheck must not leave the formerly last element in front. A plain shuffle of
    // four values would do that about once in four runs, so 200 runs would almost surely show it.
    for (int run = 0; run < 200; ++run) {
        std::vector<int32_t> v{1, 2, 3, 4};
        Info::ShuffleArrayAndCheck(v);
        ASSERT_NE(v.front(), 4);
        ASSERT_EQ(sorted(v), (std::vector<int32_t>{1, 2, 3, 4}));
    }
    std::vector<int32_t> single{9}, none;
    // With one element the first and the last are the same, so the rule cannot be met and the call
    // must return instead of trying again for ever.
    Info::ShuffleArrayAndCheck(single);
    Info::ShuffleArrayAndCheck(none);
    EXPECT_EQ(single, std::vector<int32_t>{9});

    EXPECT_EQ(sorted(Info::ShuffleRangeArray(0, 10)), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The second argument is a count and not an end: start 5 and count 3 give 5, 6, 7. A negative
    // count gives an empty list.
    EXPECT_EQ(sorted(Info::ShuffleRangeArray(5, 3)), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_TRUE(Info::ShuffleRangeArray(5, -1).empty());
}

TEST(ObjectInSceenInfo, SliceMeTakesTheFirstElementsAndNeverReadsPastTheEnd) {
    engine::Log::Capture cap;
    const std::vector<int32_t> src{4, 5, 6, 7};
    EXPECT_EQ(Info::SliceMe(src, 2), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(Info::SliceMe(src, 4), src);
    EXPECT_TRUE(Info::SliceMe(src, 0).empty());
    // Too large a count is cut to the four elements present and logged, while a negative one gives
    // an empty list.
    EXPECT_EQ(Info::SliceMe(src, 9), src);
    EXPECT_TRUE(Info::SliceMe(src, -1).empty());
    EXPECT_TRUE(cap.contains("[ObjectInSceenInfo] SliceMe asked for 9 of 4 elements"));
}

TEST(ObjectInSceenInfo, RandomValuesAreDistinctAndWithinTheRange) {
    engine::Random::seed(3);
    // Three distinct values from 1 to 3 must use up the range, which shows that both ends are
    // included.
    EXPECT_EQ(sorted(Info::RandomValuesFromMinMax(3, 1, 3)), (std::vector<int32_t>{1, 2, 3}));
    for (int run = 0; run < 50; ++run) {
        const auto v = Info::RandomValuesFromMinMax(4, -2, 7);
        ASSERT_EQ(v.size(), 4u);
        const auto s = sorted(v);
        // Equal values are neighbours once sorted, so finding no equal pair proves that the values
        // are distinct.
        ASSERT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
        for (int32_t x : v) ASSERT_TRUE(x >= -2 && x <= 7);
    }
    // Asking for more than the range holds would draw for ever: it gets the whole range.
    engine::Log::Capture cap;
    EXPECT_EQ(sorted(Info::RandomValuesFromMinMax(5, 1, 3)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(cap.contains("asked for 5 distinct values of 3"));
    // A count of zero and a range whose minimum lies above its maximum both give an empty list.
    EXPECT_TRUE(Info::RandomValuesFromMinMax(0, 1, 3).empty());
    EXPECT_TRUE(Info::RandomValuesFromMinMax(2, 5, 4).empty());
}

TEST(ObjectInSceenInfo, GetRandomValueFavoursTheFirst) {
    engine::Random::seed(5);
    EXPECT_EQ(Info::GetRandomValue({"only"}), "only");
    EXPECT_EQ(Info::GetRandomValue({}), "");
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Info::GetRandomValue({"main", "b", "c"})];
    // The first value gets 0.7 and the other two share the remaining 0.3, hence 0.15 for either.
    // Over 3000 draws the standard deviation is about 0.008 for the first and 0.0065 for the
    // others, so the tolerances leave more than four deviations.
    EXPECT_NEAR(seen["main"] / 3000.0, 0.7, 0.04);
    EXPECT_NEAR(seen["b"] / 3000.0, 0.15, 0.03);
    EXPECT_NEAR(seen["c"] / 3000.0, 0.15, 0.03);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) trues += Info::RandomBoolean();
    EXPECT_NEAR(trues / 1000.0, 0.5, 0.06);
}

// ---- value checks

TEST(ObjectInSceenInfo, ValueChecks) {
    engine::Log::setEchoToStderr(false);
    struct IntCase {
        const char* text;
        int32_t min, max, expected;
    };
    // Text that is not a whole number gives the minimum, while a readable number is clamped: "7"
    // in 0 to 1 becomes 1. "3.5" is not cut to 3, and "99999999999", too large for 32 bits, counts
    // as unreadable and gives 0, not the maximum 14.
    for (const IntCase c : {IntCase{"abc", 0, 1, 0}, IntCase{"7", 0, 1, 1}, IntCase{"-5", 0, 14, 0},
                            IntCase{" 3 ", 0, 14, 3}, IntCase{"+2", 0, 14, 2}, IntCase{"3.5", 0, 14, 0},
                            IntCase{"", 2, 14, 2}, IntCase{"99999999999", 0, 14, 0}}) {
        EXPECT_EQ(Info::CheckValue(c.text, c.min, c.max), c.expected) << '"' << c.text << '"';
    }
    struct FloatCase {
        const char* text;
        float min, max, expected;
    };
    // Exponents are read, so "-1e3" is -1000 and is clamped to 0. Infinity gives the minimum and
    // not the maximum, as does "nan", and a comma is not accepted as the decimal sign.
    for (const FloatCase c : {FloatCase{"0.35", 0, 1, 0.35f}, FloatCase{"x", 0.5f, 1, 0.5f},
                              FloatCase{"2.5", 0, 1, 1}, FloatCase{"-1e3", 0, 1, 0}, FloatCase{"nan", 0, 1, 0},
                              FloatCase{"inf", 0, 1, 0}, FloatCase{"0,5", 0, 1, 0}, FloatCase{" .5 ", 0, 1, 0.5f}}) {
        EXPECT_FLOAT_EQ(Info::CheckValue(c.text, c.min, c.max), c.expected) << '"' << c.text << '"';
    }
    struct FallbackCase {
        const char* text;
        int32_t fallback, expected;
    };
    // This overload has a fallback but no range, so -4 passes unchanged. "1x" is rejected as a
    // whole instead of being read as 1.
    for (const FallbackCase c : {FallbackCase{"", 9, 9}, FallbackCase{"12", 9, 12}, FallbackCase{"-4", 9, -4},
                                 FallbackCase{"1x", 9, 9}}) {
        EXPECT_EQ(Info::CheckValue(c.text, c.fallback), c.expected) << '"' << c.text << '"';
    }
    // The capture opens after the tables above, so their log lines cannot add to the count below.
    engine::Log::Capture cap;
    Info::CheckValue("abc", 3);
    Info::CheckValue("", 3);
    EXPECT_TRUE(cap.contains("[ObjectInSceenInfo] not a whole number: \"abc\", using 3"));
    EXPECT_EQ(cap.count("not a whole number"), 1u);  // an unset value is quiet
}

TEST(ObjectInSceenInfo, IsNearest) {
    struct Case {
        float f;
        int32_t i;
        bool near;
    };
    // The cases place the tolerance between 0.009 and 0.02, on both sides of the integer and for
    // negative values too.
    for (const Case c : {Case{2.009f, 2, true}, Case{2.02f, 2, false}, Case{1.995f, 2, true}, Case{-3.005f, -3, true},
                         Case{2.0f, 3, false}})
        EXPECT_EQ(Info::IsNearest(c.f, c.i), c.near) << c.f << " ~ " << c.i;
}

TEST(ObjectInSceenInfo, StandsForDictHoldsTheSlangAbbreviations) {
    // Adding or removing an entry means changing this number. The loop then requires an id from
    // 13000 to 13999 and at least one character between the brackets.
    EXPECT_EQ(Info::StandsForDict.size(), 47u);
    for (const auto& [id, text] : Info::StandsForDict) {
        EXPECT_TRUE(id >= 13000 && id <= 13999) << id;
        EXPECT_TRUE(text.size() > 2 && text.front() == '(' && text.back() == ')') << id;
    }
    EXPECT_EQ(Info::StandsForDict.at(13550), "(as soon as possible)");
}

// ---- feedback animations and layout

class ObjectInSceenInfoEffects : public testing_support::EngineTest {};

TEST_F(ObjectInSceenInfoEffects, NotifyPulsesTheScaleAndRestartsCleanly) {
    engine::Node* n = engine::Node::create("button");
    // A scale other than one shows that the effect resets it before the pulse starts.
    n->localScale = {3, 3, 3};
    Info::NotifyTransEffect(n);
    EXPECT_EQ(n->localScale, Vec3::one());
    runFor(0.1);
    EXPECT_NEAR(n->localScale.x, 1.1, 1e-3);
    // The pulse also takes z down to 0 at its peak, and the comparison with one at the end
    // requires z to be restored.
    EXPECT_NEAR(n->localScale.z, 0, 1e-3);
    runFor(0.05);
    Info::NotifyTransEffect(n);  // again mid-pulse: the first stops
    EXPECT_EQ(n->localScale, Vec3::one());
    // Time counts from the second call: 0.95 after 0.2 seconds and back to one after 0.3. The
    // first pulse, had it gone on, would be 0.15 seconds ahead and disturb these values.
    runFor(0.2);
    EXPECT_NEAR(n->localScale.x, 0.95, 1e-3);
    runFor(0.1);
    EXPECT_EQ(n->localScale, Vec3::one());
    EXPECT_FALSE(engine::TweenManager::get().isTweening(n));
}

TEST_F(ObjectInSceenInfoEffects, WrongButtonShakesLocalXAfterADelayAndLeavesOtherTweens) {
    engine::Node* n = engine::Node::create("answer");
    // An unrelated tween on the same node must survive the shake, so the effect may not simply
    // kill whatever runs on the node.
    engine::tweenScaleY(n, 2, 1);
    Info::ActivityWrongButtonEffect(n);
    const double dt = 0.01;  // frames that land on each stop
    // The shake has a delay of 0.1 seconds, so x has not moved yet.
    runFor(0.1, dt);
    EXPECT_EQ(n->localPosition.x, 0);
    // The stops are 0.06 seconds apart and shrink toward 0. Seven of them take 0.42 seconds, so
    // with the delay the shake ends at 0.52, while the one-second scale tween is still running.
    const float stops[] = {40, -45, 30, -30, 20, -20, 0};
    for (float x : stops) {
        runFor(0.06, dt);
        EXPECT_NEAR(n->localPosition.x, x, 1e-3);
    }
    EXPECT_GT(n->localScale.y, 1.4f);
    EXPECT_TRUE(engine::TweenManager::get().isTweening(n));  // the scale tween still runs
    // The scale tween is unfinished when its node goes away. The last runFor passes its planned
    // end, which would bring out a tween still touching the destroyed node.
    engine::Node::destroy(n);
    Info::ActivityWrongButtonEffect(nullptr);
    Info::NotifyTransEffect(nullptr);
    runFor(1);
}

TEST_F(ObjectInSceenInfoEffects, RefreshContentFitterLaysOutChildrenFirstAndSkipsInactive) {
    std::vector<std::string> order;
    // The hook is shared static state and this lambda refers to a local vector, so it must be
    // removed before the test returns.
    Info::LayoutRefresher = [&](engine::Node* node) { order.push_back(node->name()); };
    engine::Node* root = engine::Node::create("root");
    engine::Node* a = root->createChild("a");
    a->createChild("a1");
    engine::Node* b = root->createChild("b");
    b->createChild("b1");
    b->setActive(false);
    Info::RefreshContentFitter(root);
    // Children come before their parent, so a parent is laid out after the sizes inside it are
    // settled. Inactive b is left out together with its child b1.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a", "root"}));
    order.clear();
    // An inactive node is skipped even when it is the starting point, and null is ignored.
    Info::RefreshContentFitter(b);
    Info::RefreshContentFitter(nullptr);
    EXPECT_TRUE(order.empty());
    Info::LayoutRefresher = nullptr;
    Info::RefreshContentFitter(root);  // nothing installed: nothing happens
}

// ---- shared texts

class ObjectInSceenInfoTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        Localization::clear();
        Localization::addTerm(0, "Common/Orchard", {{"zh-TW", "果園"}, {"ja", "果樹園"}});
        Localization::addTerm(0, "Common/Exam_Business", {{"zh-TW", "職場商務英文"}, {"ja", "ビジネス英語"}});
        Localization::addTerm(0, "Common/Exam_StudyAbroad", {{"zh-TW", "留學英文"}});
        Localization::addTerm(0, "Common/Exam_Academic", {{"zh-TW", "學術英文"}});
        Localization::addTerm(0, "Common/SLANG", {{"zh-TW", "流行語"}});
        Localization::addTerm(0, "Common/IDIOM", {{"zh-TW", "片語"}});
        Localization::addTerm(0, "ObjectInScene/片語龜", {{"zh-TW", "片語龜"}});
        Localization::addTerm(0, "ObjectInScene/例句龜", {{"zh-TW", "例句龜"}});
        Localization::addTerm(0, "ObjectInScene/秒", {{"zh-TW", "秒"}});
        Localization::addTerm(0, "Common/Turtle_Info_Idiom", {{"zh-TW", "idiom info"}});
        Localization::addTerm(0, "Common/Turtle_Info_Sentence", {{"zh-TW", "sentence info"}});
        Localization::addTerm(0, "Setting/Info_Login", {{"zh-TW", "login info"}});
        Localization::setCurrentLanguage("zh-TW");
    }
    void TearDown() override { Localization::clear(); }
};

TEST_F(ObjectInSceenInfoTexts, OrchardNames) {
    struct Case {
        int32_t id;
        bool withEnglish, withSpace;
        const char* expected;
    };
    // Ids 0 to 9 are numbered from one, so id 9 shows as 10, and withSpace decides whether a space
    // comes before the number. Ids 10 to 14 have names of their own without a number. In these
    // cases withEnglish adds nothing to the text.
    for (const Case c : {Case{0, false, true, "果園 1"}, Case{9, false, false, "果園10"}, Case{3, true, false, "果園4"},
                         Case{10, true, true, "職場商務英文"}, Case{11, false, true, "留學英文"},
                         Case{12, true, false, "學術英文"}, Case{13, true, true, "流行語"},
                         Case{14, false, false, "片語"}})
        EXPECT_EQ(Info::GetOrchardText(c.id, c.withEnglish, c.withSpace), c.expected) << c.id;
    // The language is switched between calls to show that the name follows the current language
    // and is not kept from the first lookup.
    Localization::setCurrentLanguage("ja");
    EXPECT_EQ(Info::GetOrchardText(10, true, true), "ビジネス英語");
}

TEST_F(ObjectInSceenInfoTexts, TurtleAndLoginTexts) {
    EXPECT_EQ(Info::GetLanguage("秒"), "秒");
    // 0 and 11 are the two ends of the accepted ids. Their neighbours -1 and 12 must give an empty
    // text, for the names as well as the info texts.
    EXPECT_EQ(Info::GetTurtleText(0), "片語龜");
    EXPECT_EQ(Info::GetTurtleText(11), "例句龜");
    EXPECT_EQ(Info::GetTurtleText(12), "");
    EXPECT_EQ(Info::GetTurtleText(-1), "");
    EXPECT_EQ(Info::GetTurtleInfoText(0), "idiom info");
    EXPECT_EQ(Info::GetTurtleInfoText(11), "sentence info");
    EXPECT_EQ(Info::GetTurtleInfoText(-1), "");
    EXPECT_EQ(Info::GetTurtleInfoText(12), "");
    EXPECT_EQ(Info::GetLoginInfoText(), "login info");
}

TEST_F(ObjectInSceenInfoTexts, ThePackagedTermsCoverEveryTextInAllFourLanguages) {
    // The fixture's own terms are dropped so that they cannot hide a gap in the packaged file.
    Localization::clear();
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    // The variable must be set in the environment of the test run. Stopping here also keeps a null
    // pointer out of the std::string built next.
    ASSERT_NE(assets, nullptr);
    ASSERT_TRUE(Localization::loadFile(std::string(assets) + "/terms/object_in_scene.json"));
    for (const std::string code : {"zh-TW", "zh", "ja", "ko"}) {
        // Adds the language code to failure messages, since the ids repeat for the four languages.
        SCOPED_TRACE(code);
        ASSERT_TRUE(Localization::setCurrentLanguage(code));
        for (int32_t id = 0; id <= 14; ++id) EXPECT_FALSE(Info::GetOrchardText(id, true, true).empty()) << id;
        for (int32_t id = 0; id <= 11; ++id) {
            EXPECT_FALSE(Info::GetTurtleText(id).empty()) << id;
            EXPECT_FALSE(Info::GetTurtleInfoText(id).empty()) << id;
        }
        EXPECT_FALSE(Info::GetLoginInfoText().empty());
    }
}

}  // namespace
