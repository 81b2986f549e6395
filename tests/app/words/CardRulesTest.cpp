// The word card pager's page arithmetic and flick rule, the covers' state
// machine, and the report's category texts.
#include <gtest/gtest.h>

#include "app/core/GameManager.h"
#include "app/words/CardCoverState.h"
#include "app/words/CardPagerRules.h"
#include "app/words/WordDetailNewScript.h"

namespace {
namespace R = CardPagerRules;
constexpr float H = 1500;

TEST(CardPager, PagesGoRoundTheList) {
    // Ties go to the even page: 2.5 falls to 2, 3.5 climbs to 4 and -0.5 comes to 0.
    EXPECT_EQ(R::Nearest(2.5f), 2);
    EXPECT_EQ(R::Nearest(3.5f), 4);
    EXPECT_EQ(R::Nearest(-0.5f), 0);
    struct Case {
        float y;
        int n, page, label;
    };
    const Case cases[] = {
        {0, 5, 0, 1},        {H, 5, 1, 2},           {4 * H, 5, 4, 5},        {5 * H, 5, 0, 1},
        {4.6f * H, 5, 0, 1},  // past half of the last page: the first again
        {-H, 5, 4, 5},       {-5 * H, 5, 0, 1},      {0.49f * H, 2, 0, 1},    {0.51f * H, 2, 1, 2},
        {-0.51f * H, 2, 1, 2}, {1234 * H, 7, 1234 % 7, 1234 % 7 + 1},
    };
    for (const auto& c : cases) {
        const int page = R::CurrentPage(c.y, c.n, H);
        // The remainder accepts n as well as 0 for the first page, but the label check gets the
        // raw page: 4.6 pages of 5 round to 5, which has to read as label 1.
        EXPECT_EQ(page % c.n, c.page) << c.y / H << " of " << c.n;
        EXPECT_EQ(R::LabelPage(page, c.n), c.label) << c.y / H << " of " << c.n;
    }
    EXPECT_EQ(R::LabelPage(-1, 4), 4);
    // The neighbour on each side, round the ends.
    EXPECT_EQ(R::Neighbour(1, 4, 5), 0);
    // The first argument is the direction: 1 gives the page after, -1 the page before, and 0 acts
    // like -1.
    EXPECT_EQ(R::Neighbour(1, 2, 5), 3);
    EXPECT_EQ(R::Neighbour(-1, 0, 5), 4);
    EXPECT_EQ(R::Neighbour(0, 3, 5), 2) << "at rest the spare card waits above";
    // Exactly half a page already counts as moved: 0 within half, 2 from half a page forward, 1
    // beyond half a page back.
    EXPECT_EQ(R::Condition2(0.49f * H, H), 0);
    EXPECT_EQ(R::Condition2(0.5f * H, H), 2);
    EXPECT_EQ(R::Condition2(-0.7f * H, H), 1);
}

TEST(CardPager, ASlowReleaseSnapsAndAFlickMovesOnePage) {
    struct Case {
        const char* what;
        float y, anchor, speed, target;
        bool easeOut;
    };
    // Speeds up to 3 are slow here and 6 is already a flick. A flick counts from the anchor: at
    // 1.9 pages with anchor 2 the nearest page is 2, yet the target is 1. Past half a page even
    // speed 40 goes no further than the nearest page.
    const Case cases[] = {
        {"slow, under half a page: back", 0.3f * H, 0, 2, 0, false},
        {"slow, beyond half a page: the neighbour", 0.7f * H, 0, -3, H, false},
        {"slow backwards", -0.6f * H, 0, 1, -H, false},
        {"a flick up under half a page: one page on", 0.2f * H, 0, 12, H, true},
        {"a flick down under half a page: one page back", 2 * H - 0.1f * H, 2 * H, -30, H, true},
        {"a flick beyond half a page: the nearest page", 0.8f * H, 0, 40, H, false},
        {"a flick exactly at rest", 0, 0, 6, H, true},
    };
    for (const auto& c : cases) {
        const auto r = R::OnRelease(c.y, c.anchor, c.speed, H);
        EXPECT_FLOAT_EQ(r.target, c.target) << c.what;
        EXPECT_EQ(r.easeOut, c.easeOut) << c.what;
    }
}

TEST(CardCovers, FieldsCoverForEveryCardAndThePeekShowsThemWhileHeld) {
    CardCoverState s(6);
    // In a Visual true means shown; a and b stand for the cards of two words fed by one state.
    CardCoverState::Visual a(6, true), b(6, true);
    EXPECT_TRUE(s.AllShown());
    EXPECT_FALSE(s.Peek(a)) << "nothing covered: the hint instead";
    EXPECT_FALSE(s.Tap(1, true)) << "ignored while the cards move";
    EXPECT_TRUE(s.Tap(1, false));
    EXPECT_TRUE(s.Tap(4, false));
    s.Apply(a);
    s.Apply(b);
    EXPECT_EQ(a, (CardCoverState::Visual{true, false, true, true, false, true}));
    EXPECT_EQ(b, a) << "the next word's card covers the same fields";
    // Peek uncovers the Visual alone; the state keeps fields 1 and 4 covered, so the next Apply
    // hides them again.
    EXPECT_TRUE(s.Peek(a));
    EXPECT_EQ(a, CardCoverState::Visual(6, true));
    s.Apply(a);  // released
    EXPECT_FALSE(a[1]);
    EXPECT_TRUE(s.Tap(1, false));
    s.Apply(a);
    EXPECT_EQ(a, (CardCoverState::Visual{true, true, true, true, false, true}));
    s.Reset();  // the page opened again
    s.Apply(a);
    EXPECT_EQ(a, CardCoverState::Visual(6, true));
    // Six fields have the indexes 0 to 5, so 6 is refused.
    EXPECT_FALSE(s.Tap(6, false));
}

TEST(WordReport, CategoryTextsFollowTheAccentAndNotation) {
    const int pronounce = GameManager::pronounce, phonetic = GameManager::phonetic;
    struct Case {
        int pronounce, phonetic, index;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 1, "IPA(英)"},        {0, 1, 1, "KK"},          {0, 0, 1, "IPA(美)"},
        {1, 1, 3, "單字發音(英)"},   {0, 0, 3, "單字發音(美)"}, {1, 0, 6, "例句發音(英)"},
        {0, 0, 0, "中文定義"},       {0, 0, 9, "其他"},         {0, 0, 10, ""},
    };
    for (const auto& c : cases) {
        GameManager::pronounce = c.pronounce;
        GameManager::phonetic = c.phonetic;
        EXPECT_EQ(WordDetailNewScript::CategoryText(c.index), c.text) << c.index;
    }
    // The settings are static and would carry over into later tests; EXPECT lets a mismatch run on
    // to this restore.
    GameManager::pronounce = pronounce;
    GameManager::phonetic = phonetic;
}

}  // namespace
