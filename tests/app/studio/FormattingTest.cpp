/*
 * Checks small helpers for prices, number text, time stamps, stacks, flags and random picks,
 * largely through tables of input and expected text. Only the time stamp tests need the engine
 * fixture, because they set and advance its clock. The rows sit on rounding edges, so a change
 * from truncating to rounding, or the reverse, shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/studio/Scripts/Utilitys/FixedSizeStack.h"
#include "app/studio/Scripts/Utilitys/FlagsHelper.h"
#include "app/studio/Scripts/Utilitys/MathUtility.h"
#include "app/studio/Scripts/Utilitys/PriceHelper.h"
#include "app/studio/Scripts/Utilitys/RandomUtility.h"
#include "app/studio/Scripts/Utilitys/SmartBigNumberString.h"
#include "app/studio/Scripts/Utilitys/TimeStampHelper.h"
#include "support/EngineFixture.h"

namespace {

// A price whose last digit is 9 counts as the next step up before it is multiplied: 0.99 becomes
// 1.00, and times 3 gives 3.00 rather than 2.97, while 1,490 simply doubles to 2,980. Separators,
// decimals and surrounding text follow the input, so 12,50 keeps its decimal comma and 999 gains
// no grouping in 2000.
TEST(PriceHelper, MultipliesTheAmountAndKeepsTheText) {
    const struct {
        const char* price;
        float times;
        const char* expected;
    } rows[] = {
        {"$0.99", 3, "$3.00"},         {"NT$1,499", 2, "NT$3,000"}, {"NT$1,490", 2, "NT$2,980"},
        {"0.99", 1, "1.00"},           {"5 €", 2, "10 €"},          {"1,000", 0.5f, "500"},
        {"$0.50", 0.5f, "$0.25"},      {"€12,50", 2, "€25,00"},     {"US$ 19.99 / month", 0.5f, "US$ 10.00 / month"},
        {"¥999", 2, "¥2000"},          {"", 3, ""},                 {"free", 2, "free"},
        {"NT$2,500", 0.5f, "NT$1,250"},
    };
    for (const auto& r : rows) EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(r.price, r.times), r.expected) << r.price;
}

// Digits are cut, not rounded, to four characters including the point, and a point left at the end
// is dropped: 123456 is 123.456K, cut to "123." and shown as 123K. Values under 1 become whole
// numbers, with 0.5 giving 0 and 0.7 giving 1. Negative values get no suffix.
TEST(SmartBigNumberString, FourCharactersAndASuffix) {
    const std::pair<double, const char*> rows[] = {
        {0, "0"},          {1234, "1.23K"}, {12345, "12.3K"}, {123456, "123K"},     {100000, "100K"},
        {2.5e9, "2.5B"},   {999.99, "999"}, {0.5, "0"},       {1.5, "1.5"},         {-1234, "-1234"},
        {1000, "1K"},      {1e6, "1M"},     {1e9, "1B"},      {1e12, "1T"},         {1e15, "1aa"},
        {1e18, "1bb"},     {1e93, "1AA"},   {0.7, "1"},       {999999, "999K"},
    };
    for (auto [v, text] : rows) EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(v), text) << v;
    // The index is the power of 1000. K, M, B and T take 1 to 4, aa to zz take 5 to 30, and AA to
    // ZZ take 31 to 56, so 1e93 is 1AA.
    EXPECT_EQ(SmartBigNumberString::unit(30), "zz");
    EXPECT_EQ(SmartBigNumberString::unit(56), "ZZ");
}

// The last unit is b, so larger values group their thousands instead, as in 1,234.56b. The 1150
// row guards the truncation: in doubles 1.15 * 100 falls just below 115, which would cut to 1.14k.
TEST(MathUtility, NumberFormatTruncatesToTwoDecimals) {
    const std::pair<int64_t, const char*> rows[] = {
        {999, "999"},         {1000, "1k"},           {1500, "1.5k"},           {1999, "1.99k"},
        {10000, "10k"},       {999999, "999.99k"},    {12345678, "12.34m"},     {1234567890123, "1,234.56b"},
        {-5000, "-5000"},     {1150, "1.15k"},        {1000000000, "1b"},       {1010, "1.01k"},
    };
    for (auto [v, text] : rows) EXPECT_EQ(MathUtility::NumberFormat(v), text) << v;
}

TEST(MathUtility, FloorToIntReadsSevenDigits) {
    // To seven digits this value reads 3.000000, so its floor is 3 and not 2.
    EXPECT_EQ(FloatExtension::FloorToInt(2.9999998f), 3);
    EXPECT_EQ(FloatExtension::FloorToInt(-0.5f), -1);
    EXPECT_EQ(FloatExtension::FloorToInt(2.0f), 2);
    // 3e9 is above the largest 32-bit int, 2147483647.
    EXPECT_THROW(FloatExtension::FloorToInt(3e9f), std::overflow_error);
    EXPECT_FLOAT_EQ(MathUtility::Remap(5, 0, 10, 100, 200), 150);
    const StudioCurve overshoot = [](float t) { return t * 1.2f; };
    // Limiting the time to 1 is not enough, as the curve then returns 1.2 and would give 12. The
    // curve's result must be limited as well. Unclamped, 1.5 * 1.2 = 1.8 gives 18.
    EXPECT_FLOAT_EQ(MathUtility::CurveLerp(0, 10, overshoot, 1.5f), 10);
    EXPECT_FLOAT_EQ(MathUtility::CurveLerpUnclamped(0, 10, overshoot, 1.5f), 18);
}

class RoughTimeStamp : public testing_support::EngineTest {};

TEST_F(RoughTimeStamp, FollowsPlayTimeAndDividesExactly) {
    // The stamp runs eight hours ahead of UTC, hence the 28800 taken off. The result is one second
    // short of 20,000 days of 86,400 s, where an inexact division could round up.
    clock->setUnixSeconds(1727999999.0 - 28800);  // a stamp of 1,727,999,999
    EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), 1727999999);
    EXPECT_EQ(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Day), 19999);  // not 20,000
    EXPECT_EQ(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Minute), 28799999);
    EXPECT_EQ(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Hour), 479999);
    // Crosses the day boundary at 1,728,000,000.
    runFor(1.5);
    EXPECT_EQ(TimeStampHelper::GetRoughTimeStamp(TimeStampUnit::Day), 20000);
    EXPECT_THROW(TimeStampHelper::GetRoughTimeStamp(static_cast<TimeStampUnit>(7)), std::invalid_argument);
    // The device clock alone does not move it; a new reference does.
    clock->advanceDeviceClock(1000);
    const int64_t before = TimeStampHelper::RoughTimeStamp();
    TimeStampHelper::RefreshTimeStampReference();
    EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), before + 1000);
}

TEST(SmallTools, FixedSizeStackForgetsTheOldest) {
    OrvantaGames::FixedSizeStack<int> s(3);
    EXPECT_FALSE(s.IsTop(1));
    // The fourth push exceeds the capacity of 3 and drops the 1. Iteration runs from the newest to
    // the oldest.
    for (int i = 1; i <= 4; ++i) s.Push(i);
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{4, 3, 2}));
    EXPECT_FALSE(s.Contains(1));
    EXPECT_TRUE(s.IsTop(4));
    EXPECT_EQ(s.Pop(), 4);
    s.Clear();
    EXPECT_THROW(s.Peek(), std::logic_error);
    EXPECT_THROW(OrvantaGames::FixedSizeStack<int>(0), std::invalid_argument);
}

enum class Bits : int32_t { A = 1, B = 2, C = 4 };

TEST(SmallTools, FlagsShareABit) {
    const Bits ab = static_cast<Bits>(3);
    EXPECT_TRUE(FlagsHelper::IsSet(ab, Bits::B));
    // One shared bit is enough: 1 & 3 is 1, although A lacks the B bit.
    EXPECT_TRUE(FlagsHelper::IsSet(Bits::A, ab));
    Bits f = Bits::A;
    FlagsHelper::SetValue(f, Bits::C, true);
    EXPECT_EQ(static_cast<int>(f), 5);
    FlagsHelper::Unset(f, Bits::A);
    EXPECT_EQ(f, Bits::C);
}

TEST(SmallTools, WeightsAndSeededShuffles) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 0, 5}), 2);
    EXPECT_EQ(RandomUtility::RandomIndexByWeight({}), -1);
    // With no weight to draw from, the result is -1, the same as for an empty list.
    EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 0}), -1);
    std::vector<std::pair<std::string, int>> items{{"a", 3}, {"b", 1}};
    // Asks for three of two items. Picking clears weights in the caller's list, so both items are
    // used up after two picks and the result is shorter than requested.
    auto picked = RandomUtility::RandomItemByWeight(items, 3);
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_EQ(items[0].second + items[1].second, 0);
    std::vector<int> v{10, 20, 30};
    // The list goes from 10, 20, 30 to 20, 10, 30, stays so for the swap of 1 with itself, and
    // ends as 20, 30, 10.
    RandomUtility::ShuffleWithSeed(v, u"aaa");  // 97 mod 3 = 1: swaps 0-1, 1-1, 2-1
    EXPECT_EQ(v, (std::vector<int>{20, 30, 10}));
    // Two seed characters are too few for three items.
    EXPECT_THROW(RandomUtility::ShuffleWithSeed(v, u"aa"), std::invalid_argument);
    const std::string hex = RandomUtility::GetRandomString(40);
    EXPECT_EQ(hex.size(), 40u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(RandomUtility::Random("x", 3), "xxx");
}

}  // namespace
