/*
 * Checks the static helpers of ExtensionMethods: remaining-time text, e-mail shape, date ids,
 * array rotation, lookup and shuffle, and the setters that change one coordinate of a node. The
 * tests that need localized unit names or nodes run under a fixture that loads four unit terms,
 * while the others call the helpers directly. Terms, language, log echo and the random seed are
 * reached through static calls, so a test that changes one of them has to allow for the tests that
 * run after it.
 */
#include "app/core/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <array>
#include <list>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "support/EngineFixture.h"

namespace {

class ExtensionMethodsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // Terms left by an earlier test could otherwise answer the lookups, so the table starts
        // empty.
        engine::Localization::clear();
        engine::Localization::setCurrentLanguage("zh-TW");
        // The Chinese unit is both the tail of the key and its zh-TW text, so the expected strings
        // below can be read directly against these terms.
        for (const char* unit : {"天", "時", "分", "秒"})
            engine::Localization::addTerm(0, std::string("ObjectInScene/") + unit, {{"zh-TW", unit}});
    }
    void TearDown() override {
        engine::Localization::clear();
        engine::Log::setEchoToStderr(true);
    }
};

TEST_F(ExtensionMethodsTest, ToTimeStringShowsTheTwoLargestUnits) {
    struct Case {
        int64_t seconds;
        const char* expected;
    };
    // The first case is 104829 seconds, or 1 day, 5 hours, 7 minutes and 9 seconds. The two
    // largest units stay and the rest is dropped without rounding, which is also why 23:59:59 does
    // not become a day. Numbers are padded to two digits, but 123 days keeps its three.
    const Case cases[] = {
        {1 * 86400 + 5 * 3600 + 7 * 60 + 9, "01天05時"},
        {2 * 86400 + 5 * 3600, "02天05時"},
        {123 * 86400, "123天00時"},
        {3600, "01時00分"},
        {23 * 3600 + 59 * 60 + 59, "23時59分"},
        {60, "01分00秒"},
        {5 * 60 + 7, "05分07秒"},
        {59, "59秒"},
        {5, "05秒"},
        {0, "00秒"},
        {-30, "00秒"},  // already past
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ToTimeString(c.seconds), c.expected) << c.seconds;
}

TEST_F(ExtensionMethodsTest, ToTimeStringUsesTheInterfaceLanguage) {
    // 61 seconds is one minute and one second, so the Korean result needs both of these terms.
    engine::Localization::addTerm(0, "ObjectInScene/分", {{"ja", "分"}, {"ko", "분"}});
    engine::Localization::addTerm(0, "ObjectInScene/秒", {{"ja", "秒"}, {"ko", "초"}});
    engine::Localization::setCurrentLanguage("ko");
    EXPECT_EQ(ExtensionMethods::ToTimeString(61), "01분01초");
    // TearDown clears the terms but makes no language call, so the language is put back here.
    engine::Localization::setCurrentLanguage("zh-TW");
}

TEST(ExtensionMethods, IsEmailFormatChecksOnlyTheFirstAt) {
    struct Case {
        const char* text;
        bool expected;
    };
    // At least one character must stand on either side of the first "@". "@@a" fails because that
    // first "@" opens the text, whatever follows it.
    const Case cases[] = {
        {"amy@example.com", true}, {"a@b", true},   {"a@b@", true},  // first "@" inside
        {"", false},               {"amy", false},  {"@amy", false},
        {"amy@", false},           {"@", false},    {"@@a", false},
        {"單字@例子", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::IsEmailFormat(c.text), c.expected) << c.text;
}

TEST(ExtensionMethods, DateIdsRoundTripToMidnight) {
    // The days cover a leap day and the years 1 and 9999, with times other than midnight that the
    // id cannot hold.
    const engine::DateTime days[] = {
        {2026, 12, 27, 23, 59, 59}, {2024, 2, 29, 12, 0, 0}, {1, 1, 1, 0, 0, 1}, {9999, 12, 31, 8, 30, 0}};
    for (const auto& d : days) {
        const int32_t id = ExtensionMethods::ToDateId(d);
        // For the first day this is 20260000 + 1200 + 27 = 20261227.
        EXPECT_EQ(id, d.year * 10000 + d.month * 100 + d.day);
        EXPECT_EQ(ExtensionMethods::FromDateId(id), d.date());
    }
}

TEST(ExtensionMethods, ADateIdOfNoDayFallsBackToTheFirstDay) {
    engine::Log::setEchoToStderr(false);
    engine::Log::Capture log;
    // The ids stand for month 0, 30 February, month 13 and a negative number.
    for (int32_t id : {0, 20260230, 20261301, -20260101})
        EXPECT_EQ(ExtensionMethods::FromDateId(id), engine::DateTime{}) << id;
    EXPECT_TRUE(log.contains("[ExtensionMethods] date id 20260230 names no day"));
    engine::Log::setEchoToStderr(true);
}

TEST(ExtensionMethods, ArrayHelpers) {
    std::array<int, 3> a{1, 2, 3};
    // This is a rotation by one place, not a swap of the two ends, which would give {3, 2, 1}.
    ExtensionMethods::MoveFirstToLast(a);
    EXPECT_EQ(a, (std::array<int, 3>{2, 3, 1}));
    std::vector<int> one{7};
    ExtensionMethods::MoveFirstToLast(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    ExtensionMethods::MoveFirstToLast(none);
    EXPECT_TRUE(none.empty());

    EXPECT_TRUE(ExtensionMethods::ContainsValue(a, 3));
    EXPECT_FALSE(ExtensionMethods::ContainsValue(a, 4));
    EXPECT_TRUE(ExtensionMethods::ContainsValue(std::vector<std::string>{"a", "b"}, std::string("b")));
}

TEST(ExtensionMethods, ShuffleIsAPermutationThatASeedReplays) {
    const std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> list = original;
    std::array<int, 10> array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::Random::seed(1234);
    ExtensionMethods::Shuffle(list);
    // Seeding again with the same number replays the same draws, so a difference could come only
    // from the container type.
    engine::Random::seed(1234);
    ExtensionMethods::Shuffle(array);
    EXPECT_TRUE(std::equal(array.begin(), array.end(), list.begin()));  // list and array walk alike
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));

    std::vector<int> empty, one{7};
    ExtensionMethods::Shuffle(empty);
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(ExtensionMethodsTest, TransformSettersChangeOneCoordinate) {
    engine::Node* parent = engine::Node::create("parent");
    // A moved and scaled parent keeps local and world coordinates apart, so a world setter that
    // merely stored its argument as the local value would be caught below.
    parent->localPosition = {10, 20, 0};
    parent->localScale = {2, 2, 1};
    engine::Node* child = parent->createChild("child");
    child->localPosition = {1, 2, 3};

    ExtensionMethods::SetLocalPositionX(child, 5);
    ExtensionMethods::SetLocalPositionZ(child, -1);
    EXPECT_EQ(child->localPosition, (engine::Vec3{5, 2, -1}));
    ExtensionMethods::SetLocalScaleY(child, 3);
    ExtensionMethods::SetLocalScaleX(child, 0.5f);
    EXPECT_EQ(child->localScale, (engine::Vec3{0.5f, 3, 1}));

    // Setting one world axis must leave the other alone: y is compared with this snapshot, and
    // later x with the 100 just set.
    const engine::Vec3 before = child->worldPosition();
    ExtensionMethods::SetPositionX(child, 100);
    EXPECT_FLOAT_EQ(child->worldPosition().x, 100);
    EXPECT_FLOAT_EQ(child->worldPosition().y, before.y);
    ExtensionMethods::SetPositionY(child, -4);
    EXPECT_FLOAT_EQ(child->worldPosition().x, 100);
    EXPECT_FLOAT_EQ(child->worldPosition().y, -4);

    ExtensionMethods::SetLocalPositionY(nullptr, 1);  // ignored
}

}  // namespace
