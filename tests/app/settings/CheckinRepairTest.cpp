// Check-in repair against a real user store on a manual clock: the rule, the
// doses from history, a repair as one act (and nothing changed when the act
// fails), the streak report beside the day string, and the start-up offer,
// queued once a day with its picture or, when the picture cannot be read,
// without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../store/StoreFixture.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/settings/CheckinReclaimController.h"
#include "app/settings/CheckinStreakReport.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/WindowProfileScript.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Log.h"

namespace {

using C = CheckinReclaimController;

struct OfferHub : HubService {
    std::string sprite, title;
    std::function<void()> confirm;
    std::vector<std::string> windows;
    void setImagePage(const std::string& t, const std::string&, const std::string&, const std::string& s,
                      std::function<void()> onConfirm) override {
        title = t;
        sprite = s;
        confirm = std::move(onConfirm);
    }
    void openWindow(const std::string& key) override { windows.push_back(key); }
};

class CheckinRepairTest : public store_test::StoreTest {
protected:
    OfferHub* hub = nullptr;
    void SetUp() override {
        StoreTest::SetUp();
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        auto h = std::make_unique<OfferHub>();
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        DataBaseScript::InitializeVariables();
    }
    // The learner started `days.size() - 1` days before today (local 2026-03-17).
    void studied(const std::string& days, int doses) {
        const engine::DateTime today = StoreClock::localNow().date();
        GameManager::startDate = GameManager::FormatDayText(today.addDays(1 - int(days.size())));
        GameManager::loginDays = days;
        GameManager::checkinReclaimDoseCount = doses;
        GameManager::checkinReclaimDoseCountLoaded = true;
    }
    void nextDay() { clock->advanceDeviceClock(86400); }
};

TEST(CheckinRepairRule, YesterdayMissedAfterACheckedInDayWithAFullCharge) {
    struct Case {
        const char* days;
        int doses;
        bool can;
    };
    const Case cases[] = {
        {"110", 7, false},  // yesterday checked in: nothing to repair
        {"101", 7, true},   // whatever today is
        {"100", 7, true},
        {"11100", 7, true},
        {"10", 7, false},   // started yesterday: never
        {"0", 7, false},
        {"101", 6, false},
        {"101", 12, true},
        {"001", 7, false},  // the day before yesterday missed too: no streak to continue
    };
    for (const Case& c : cases) {
        const std::string days = c.days;
        EXPECT_EQ(C::CanReclaim(days, int(days.size()), c.doses), c.can) << days << " with " << c.doses;
    }
    // A day string shorter than its day count is read as missed days, never past its end.
    EXPECT_FALSE(C::CanReclaim("1", 3, 7));
}

TEST(CheckinRepairRule, DosesFromHistoryCountCheckedInDaysBeforeTodayUpToACharge) {
    EXPECT_EQ(C::DosesFromHistory("1101", 4), 2) << "today's check-in is not a dose yet";
    EXPECT_EQ(C::DosesFromHistory("01010100", 8), 3);
    EXPECT_EQ(C::DosesFromHistory("11111111110", 11), 7);
    EXPECT_EQ(C::DosesFromHistory("", 0), 0);
    EXPECT_EQ(C::DosesFromHistory("1", 1), 0);
}

TEST_F(CheckinRepairTest, DosesStartFromHistoryOnceAndGrowByOneADay) {
    DataBaseScript::sqlLiteActionTransNonQuery("INSERT INTO User VALUES ('loginDays', '1110110111110'), ('startDate', ?)",
                                               {GameManager::FormatDayText(StoreClock::localNow().date().addDays(-12))});
    DataBaseScript::InitializeVariables();
    ASSERT_FALSE(GameManager::checkinReclaimDoseCountLoaded);
    SettingsService::get().initializeCheckinDoses();
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 7);
    EXPECT_EQ(userValue("checkinReclaimDoseCount"), "7");
    SettingsService::get().addDose();
    EXPECT_EQ(userValue("checkinReclaimDoseCount"), "8");
    // A stored count is kept on the next start, past a full charge too.
    DataBaseScript::InitializeVariables();
    SettingsService::get().initializeCheckinDoses();
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 8);
    // One that is not a number loads as 0, and still counts as stored.
    exec("UPDATE User SET value = 'many' WHERE key = 'checkinReclaimDoseCount'");
    DataBaseScript::InitializeVariables();
    SettingsService::get().initializeCheckinDoses();
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 0);
}

TEST_F(CheckinRepairTest, ARepairMendsYesterdaySpendsEveryDoseAndReportsTheStreak) {
    login();
    studied("0111111100", 12);
    EXPECT_TRUE(C::CanReclaim());
    ASSERT_TRUE(C::ReclaimCheckin());
    EXPECT_EQ(GameManager::loginDays, "0111111110");
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 0) << "a repair spends the whole count, not seven";
    EXPECT_EQ(userValue("loginDays"), "0111111110");
    EXPECT_EQ(userValue("checkinReclaimDoseCount"), "0");
    const auto report = nlohmann::json::parse(userValue("checkinStreak"));
    EXPECT_EQ(report["days"], 8);
    EXPECT_EQ(report["version"], 1);
    EXPECT_EQ(report["reportedAt"], store_test::kStart * 1000);
    EXPECT_EQ(report["id"].get<std::string>().size(), 32u);
    EXPECT_EQ(report["id"].get<std::string>().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(userValue("checkinStreak").substr(0, 12), "{\"version\":1") << "members in their order";
    // Mirrored for the cloud.
    const auto& user = GameManager::RT_Data_Backup.User;
    EXPECT_NE(std::find(user.begin(), user.end(), "0111111110"), user.end());
    // Once mended, nothing more to repair.
    EXPECT_FALSE(C::CanReclaim());
    EXPECT_FALSE(C::ReclaimCheckin());
}

TEST_F(CheckinRepairTest, ARepairThatCannotBeStoredChangesNothing) {
    login();
    studied("11100", 7);
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON User WHEN NEW.key = 'checkinReclaimDoseCount' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    exec("INSERT INTO User VALUES ('checkinReclaimDoseCount', '7'), ('loginDays', '11100')");
    engine::Log::Capture log;
    EXPECT_FALSE(C::ReclaimCheckin());
    EXPECT_TRUE(log.contains("yesterday stays missed"));
    EXPECT_EQ(GameManager::loginDays, "11100");
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 7);
    EXPECT_EQ(userValue("loginDays"), "11100") << "the day string went back with the doses";
    EXPECT_EQ(userValue("checkinReclaimDoseCount"), "7");
    // The upload buffer carries what the store kept.
    const auto& user = GameManager::RT_Data_Backup.User;
    EXPECT_EQ(std::find(user.begin(), user.end(), "11110"), user.end());
}

TEST_F(CheckinRepairTest, TheOfferIsQueuedOnceADayWhileARepairIsPossible) {
    studied("0111100", 7);
    std::vector<std::string> queued;
    auto queue = [&](const std::string& key) { queued.push_back(key); };
    SettingsService::get().checkinReclaimOffer(queue);
    EXPECT_EQ(queued, std::vector<std::string>{"image"});
    EXPECT_EQ(hub->sprite, C::kPicture);
    EXPECT_EQ(userValue("lastShowReclaimCheckinDate"), "20260317");
    // A second start the same day, not repaired: no offer.
    SettingsService::get().checkinReclaimOffer(queue);
    EXPECT_EQ(queued.size(), 1u);
    // Its button opens the profile at the check-in panel.
    ASSERT_TRUE(hub->confirm);
    hub->confirm();
    EXPECT_EQ(hub->windows, std::vector<std::string>{"profile"});
    EXPECT_TRUE(WindowProfileScript::scrollToCheckin());
    // The next day yesterday was today's '0' and the day before a '0': nothing to offer.
    nextDay();
    SettingsService::get().checkinReclaimOffer(queue);
    EXPECT_EQ(queued.size(), 1u);
    // Not charged: no offer either.
    studied("0111100", 6);
    GameManager::lastShowReclaimCheckinDate = 0;
    SettingsService::get().checkinReclaimOffer(queue);
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(CheckinRepairTest, AnOfferWhosePictureCannotBeReadIsStillQueued) {
    const auto empty = dir / "no-sprites";
    std::filesystem::create_directories(empty);
    engine::Sprites::get().setAssetsDir(empty.string());
    studied("1111100", 9);
    engine::Log::Capture log;
    std::vector<std::string> queued;
    EXPECT_TRUE(C::ShowPopupIfReclaimChance([&](const std::string& key) { queued.push_back(key); }));
    EXPECT_EQ(queued, std::vector<std::string>{"image"}) << "the popups after it still show";
    EXPECT_EQ(hub->sprite, "");
    EXPECT_TRUE(log.contains("cannot be loaded"));
    EXPECT_EQ(GameManager::lastShowReclaimCheckinDate, 20260317);
}

TEST_F(CheckinRepairTest, TheStreakReportIsSavedWithEverySaveOfTheDayString) {
    studied("0011", 0);
    DataBaseScript::SaveUserValue("loginDays", GameManager::loginDays, true);
    EXPECT_EQ(nlohmann::json::parse(userValue("checkinStreak"))["days"], 2);
    const std::string first = nlohmann::json::parse(userValue("checkinStreak"))["id"];
    DataBaseScript::SaveUserValue("loginDays", GameManager::loginDays, true);
    EXPECT_NE(nlohmann::json::parse(userValue("checkinStreak"))["id"], first) << "a fresh id for each report";
}

}  // namespace
