// The gate after a session on a real user table and a manual clock: which
// kind it picks, the daily limit, the cool-downs and the bookings, also
// across a restart and past midnight; and the store's facts for a learner of
// full size with a year of statistics.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/core/DBManager.h"
#include "app/core/Data_Backup.h"
#include "app/core/WordAmountGraphHelper.h"
#include "app/messages/PostSessionMessageController.h"
#include "app/messages/PostSessionStoreFacts.h"
#include "engine/core/Random.h"
#include "tests/app/messages/MessagesFakes.h"
#include "tests/app/store/StoreFixture.h"
#include "tests/support/FullLearner.h"

namespace {
using T = PostSessionMessageType;
using C = PostSessionMessageController;
using messages_test::Facts;

class PostSessionGate : public store_test::StoreTest {
protected:
    Facts facts;
    // Only the fruit kind is due: three check-in days, no growth, an unsure
    // answer, logged in, no evergreen plots, the interface in Japanese.
    void SetUp() override {
        StoreTest::SetUp();
        facts.flawless = false;
        facts.isLoggedIn = true;
        facts.language = "ja";
    }
    std::string pick() {
        std::string page;
        return C::CheckPostSessionMessagePage(page, false, facts) ? page : "";
    }
    // A new run on the same user table: a fresh engine, nothing in memory.
    void restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(clock);
        store_test::provideStoreFakes(*engine, hooks);
    }
};

TEST_F(PostSessionGate, TheChancePassesAtAQuarterExactly) {
    EXPECT_TRUE(C::PassesShowChance(0.0f));
    EXPECT_TRUE(C::PassesShowChance(0.25f));
    EXPECT_FALSE(C::PassesShowChance(0.2500001f));
    EXPECT_FALSE(C::PassesShowChance(1.0f));
}

TEST_F(PostSessionGate, PicksOnlyDueKindsUniformlyAndBooksNothingUntilShown) {
    facts.flawless = true;  // the rating and the other app are due as well
    facts.language = "zh";
    engine::Random::seed(7);
    std::map<T, int> kinds;
    std::map<std::string, int> pages;
    for (int i = 0; i < 600; ++i) {
        ++pages[pick()];
        ++kinds[C::messageType()];
    }
    EXPECT_EQ(kinds.size(), 3u);
    for (T t : {T::fruit, T::swishlyapp, T::rate}) EXPECT_NEAR(kinds[t], 200, 40) << PostSessionMessageTypes::name(t);
    EXPECT_EQ(pages["rate"], kinds[T::rate]);
    EXPECT_EQ(pages["postsessionmessage"], kinds[T::fruit] + kinds[T::swishlyapp]);
    EXPECT_EQ(userValue("PostSession_ShowedAmount"), "<none>") << "picking books nothing";
}

TEST_F(PostSessionGate, TwoADayThenNoneAndTheCooldownsHoldAcrossARestart) {
    facts.flawless = true;
    facts.isLoggedIn = false;  // fruit, rating and login reminder are due (not the other app in Japanese)
    std::vector<T> shown;
    for (int session = 0; session < 3; ++session) {
        const std::string page = pick();
        if (session == 2) {
            EXPECT_EQ(page, "") << "the third session of the day";
            break;
        }
        ASSERT_NE(page, "");
        shown.push_back(C::messageType());
        C::MessageShowed(C::messageType());
        C::MessageClosed(C::messageType());
        clock->advance(600);
    }
    EXPECT_EQ(userValue("PostSession_ShowedAmount"), "2");
    EXPECT_EQ(userValue("PostSession_ShowedDate"), "20260317");
    EXPECT_NE(shown[0], shown[1]) << "a shown kind cools down";

    restart();
    EXPECT_EQ(pick(), "") << "the day's two are kept across the restart";
    // The next local day (the zone is eight hours ahead: 16:00 UTC is midnight).
    clock->advance(8 * 3600.0);
    const std::string page = pick();
    ASSERT_NE(page, "");
    EXPECT_NE(C::messageType(), shown[0]);
    EXPECT_NE(C::messageType(), shown[1]);
    C::MessageShowed(C::messageType());
    EXPECT_EQ(userValue("PostSession_ShowedDate"), "20260318");
    EXPECT_EQ(userValue("PostSession_ShowedAmount"), "1");
    // The third kind is cooling down too: nothing is due the day after.
    EXPECT_EQ(pick(), "");
    // Three days on, the rating (the shortest cool-down) may come back.
    clock->advance(3 * 86400.0);
    restart();
    std::set<std::string> again;
    engine::Random::seed(3);
    for (int i = 0; i < 20; ++i) again.insert(pick());
    EXPECT_EQ(again, (std::set<std::string>{"rate"}));
}

TEST_F(PostSessionGate, BookingsOfAnotherKindChangeNothing) {
    ASSERT_EQ(pick(), "postsessionmessage");
    ASSERT_EQ(C::messageType(), T::fruit);
    C::MessageClosed(T::rate);
    C::MessageConfirmed(T::rate);
    C::MessageShowed(T::rate);
    EXPECT_EQ(C::messageType(), T::fruit);
    EXPECT_EQ(userValue("PostSession_CloseAmount_rate"), "<none>");
    EXPECT_EQ(userValue("PostSession_ShowedAmount"), "<none>");
    // The fruit's own show is booked and written, mirrored for the upload.
    login();
    C::MessageShowed(T::fruit);
    EXPECT_EQ(userValue("PostSession_ShowTime_fruit"), std::to_string(store_test::kStart));
    EXPECT_EQ(userValue("PostSession_ShowedAmount_fruit"), "1");
    bool mirrored = false;
    for (size_t i = 0; i + 1 < GameManager::RT_Data_Backup.User.size(); i += 2)
        mirrored |= GameManager::RT_Data_Backup.User[i] == "PostSession_ShowTime_fruit";
    EXPECT_TRUE(mirrored);
    EXPECT_EQ(C::messageType(), T::fruit) << "a show keeps the kind";
    // Closes and confirms after a show are written too.
    C::MessageConfirmed(T::fruit);
    EXPECT_EQ(C::messageType(), T::none);
    EXPECT_EQ(userValue("PostSession_ConfirmAmount_fruit"), "1");
    C::MessageClosed(T::fruit);
    EXPECT_EQ(userValue("PostSession_CloseAmount_fruit"), "<none>") << "the kind was forgotten";
}

TEST_F(PostSessionGate, ACorruptBookkeepingRowIsIgnored) {
    exec("INSERT INTO User VALUES ('PostSession_ShowTime_Fruit', ?), ('PostSession_ShowTime_fruit', 'soon')",
         {std::to_string(store_test::kStart)});
    EXPECT_EQ(pick(), "postsessionmessage") << "neither row holds the fruit back";
}

// Every orchard sown, a year of statistics: the growth and evergreen kinds
// are read from the store as they stand.
TEST_F(PostSessionGate, AFullSizeLearnerGetsTheGrowthAndEvergreenMessages) {
    std::string error;
    const auto backup = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(backup) << error;
    DBManager::InitDB();
    ASSERT_TRUE(DBManager::RestoreData(*backup, error)) << error;
    PostSessionStoreFacts store;
    // 13 level orchards, every third plot evergreen.
    EXPECT_EQ(store.evergreenPlots(), 13 * 33);
    const auto [earliest, current] = WordAmountGraphHelper::GetEarliestAndCurrentWordAmount();
    EXPECT_GT(current, earliest + kWordAmountGrowthMin);
    EXPECT_EQ(store.wordAmountGrowth(), current - earliest);
    std::set<T> kinds;
    engine::Random::seed(11);
    for (int i = 0; i < 60; ++i) {
        std::string page;
        PostSessionStoreFacts fresh;
        if (C::CheckPostSessionMessagePage(page, false, fresh)) kinds.insert(C::messageType());
    }
    EXPECT_TRUE(kinds.count(T::wordAmount));
    EXPECT_TRUE(kinds.count(T::evergreen));
}

}  // namespace
