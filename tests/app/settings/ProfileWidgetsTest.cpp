// The profile's small widgets: a calendar cell's looks by state, a chart
// bar's height against the axis, and the home button's streak badge.
#include <gtest/gtest.h>

#include "../store/StoreFixture.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/settings/Date_Status_Script.h"
#include "app/settings/ProfileBtnCount.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/StatsBarScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

namespace {

// The widgets are built straight onto a bare canvas without the profile page, so the settings
// service is the one service added to the store's set-up.
class ProfileWidgetsTest : public store_test::StoreTest {
protected:
    engine::ui::Canvas* canvas = nullptr;
    void SetUp() override {
        StoreTest::SetUp();
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        DataBaseScript::InitializeVariables();
        canvas = engine::ui::UiFactory::canvas("Test");
    }
};

TEST_F(ProfileWidgetsTest, ACalendarCellShowsOneMarkerAndItsColourPerState) {
    Date_Status_Script* cell = Date_Status_Script::build(canvas->node(), "Cell");
    struct Case {
        int status;
        engine::Node* marker;
        engine::Color color;
    };
    // The order of the cases matters, as one cell goes through them all. State 1 comes after the
    // grey of state 2 and must bring back white; -1 and 7 come after state 3 and are expected to
    // keep its colour.
    const Case cases[] = {
        {0, cell->NotYetGO, {0, 0, 0, 0.2f}},
        {2, cell->NoGO, {0.5f, 0.5f, 0.5f, 0.5f}},
        {1, cell->YesGO, {1, 1, 1, 1}},  // missed, then checked in: white at full alpha
        {3, cell->NoYesterdayGO, {0.99607843f, 0.49411765f, 0.39607844f, 1}},
        {-1, nullptr, {0.99607843f, 0.49411765f, 0.39607844f, 1}},  // padding keeps the colour
        {7, nullptr, {0.99607843f, 0.49411765f, 0.39607844f, 1}},
    };
    for (const Case& c : cases) {
        // An unknown state such as 7 behaves like padding: the cell stays active and takes its
        // text, but shows no marker.
        cell->SetStatus(c.status, "9");
        SCOPED_TRACE(c.status);
        EXPECT_TRUE(cell->node()->activeSelf());
        // For the cases with a null marker the comparison is false for each of the four, so all
        // must be off.
        for (engine::Node* m : {cell->NotYetGO, cell->YesGO, cell->NoGO, cell->NoYesterdayGO})
            EXPECT_EQ(m->activeSelf(), m == c.marker);
        EXPECT_EQ(cell->dateText->color, c.color);
        EXPECT_EQ(cell->dateText->text, "9");
    }
    cell->PlayReclaimAnimation();
    EXPECT_TRUE(cell->reclaimAnimation->activeSelf());
    // The animation has a date label of its own, which must show the same day as the cell.
    EXPECT_EQ(cell->dateTextAnimation->text, "9");
}

TEST_F(ProfileWidgetsTest, ABarsHeightIsItsShareOfTheAxis) {
    // The full axis is 400 high, so 30 of 150 is 80. An axis of 0 gives height 0 and no division
    // by zero.
    const std::tuple<int, int, float> cases[] = {{0, 100, 0}, {100, 100, 400}, {30, 150, 80}, {5, 0, 0}};
    for (auto [value, total, height] : cases) EXPECT_FLOAT_EQ(StatsBarScript::HeightFor(value, total), height);
}

TEST_F(ProfileWidgetsTest, TheBadgeShowsTheStreakBrightOnceTodayIsCheckedIn) {
    engine::Node* button = engine::ui::UiFactory::node(canvas->node(), "Profile_Button");
    ProfileBtnCount* badge = ProfileBtnCount::attach(button);
    ASSERT_NE(badge, nullptr);
    // A second attach returns the badge already there, so calling it again on the same button does
    // no harm.
    EXPECT_EQ(ProfileBtnCount::attach(button), badge) << "one badge a button";
    engine->stepManual(1.0 / 60);
    auto* count = button->find("StreakBadge/Count")->getComponent<engine::ui::Label>();
    GameManager::startDate.clear();
    GameManager::loginDays = "111";
    ProfileBtnCount::RefreshCount();
    // Without a start date the day string isn't counted, although it holds three learned days.
    EXPECT_EQ(count->text, "0") << "before the first day is recorded";
    // Starting two days ago puts today at index 2, so the string "111" reaches exactly to today,
    // with today checked in.
    GameManager::startDate = GameManager::FormatDayText(StoreClock::localNow().date().addDays(-2));
    // RefreshCount isn't called from here on: CheckLoginDays has to update the badge by itself.
    GameManager::CheckLoginDays();
    EXPECT_EQ(count->text, "3");
    EXPECT_EQ(count->color, ProfileBtnCount::checkedInColor);
    GameManager::loginDays = "110";
    GameManager::CheckLoginDays();
    // Today is open, but the two days up to yesterday still stand as the streak; only the colour
    // tells that today is missing.
    EXPECT_EQ(count->text, "2");
    EXPECT_EQ(count->color, ProfileBtnCount::notCheckedInColor);
    // Gone with its button: a refresh reaches nothing.
    engine::Node::destroy(button);
    // The frame lets the destruction take effect, so the static refresh runs with no badge left to
    // write to.
    engine->stepManual(1.0 / 60);
    ProfileBtnCount::RefreshCount();
}

}  // namespace
