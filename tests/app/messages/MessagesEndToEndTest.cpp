// Post-session messages in the wired app, driven through the screen: a
// learner with three study days behind them sows one plot after another. The
// day's first session earns its check-in and shows no message; with a seeded
// random source the second shows the fruit gift, whose fruit is stored as it
// is taken; the third the rating prompt, which opens the store page; the
// fourth nothing (two a day), nor a fifth after a restart the same day.
#include <memory>
#include <string>
#include <vector>

#include "app/core/DBManager.h"
#include "app/messages/Half_PostSessionMessage.h"
#include "app/messages/MessageLinks.h"
#include "app/messages/PostSessionMessageController.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/UrlOpener.h"
#include "tests/app/learning/PlayedSessionFixture.h"
#include "tests/app/messages/MessagesFakes.h"

namespace {
using C = PostSessionMessageController;

using messages_test::RecordingOpener;

class MessagesEndToEnd : public learning_test::PlayedSessionTest {
protected:
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    int nextPlot = 0;

    void SetUp() override {
        WiredAppFixture::SetUp();
        loadTerms({"learning.json", "time_units.json", "words-00.json", "statistics.json", "post_session.json"});
        ASSERT_TRUE(launch()->Finished());
        // Three study days before today; the login reminder declined for good.
        for (const auto& [k, v] : {std::pair<const char*, const char*>{"hasShowStartIntro", "1"},
                                   {"startDate", "2026/03/15"},
                                   {"loginDays", "111"},
                                   {"loginReminderDate", "22221212"}})
            DataBaseScript::SaveUserValue(k, v, false);
        start();
    }
    void start() {
        relaunch();
        install();
        DataBaseStartup* db = launch();
        ASSERT_TRUE(db && db->Finished()) << (db ? db->InitializationFailurePoint : "no start-up");
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Platform::setUrlOpener(opener);
        closeHalves();
    }
    // A seed under which the chance passes and the pick among `due` kinds is
    // the `index`th; the fruit gift's amount follows it.
    static uint64_t seedFor(int due, int index, int* reward = nullptr) {
        for (uint64_t s = 1;; ++s) {
            engine::Random::seed(s);
            if (!C::PassesShowChance() || engine::Random::range(0, due) != index) continue;
            if (reward) *reward = Half_PostSessionMessage::RollFruitReward();
            return s;
        }
    }
    // Sows the next plot answering every question right, the random source
    // seeded as the session ends.
    void sow(uint64_t seed) {
        const int p = nextPlot++;
        ASSERT_TRUE(script("tap **/Field/Plot_" + std::to_string(p) + "/Tile/Brown\nwait 1\n"
                           "tap **/PlotBottomModal/Button_0\nwait 1\nexpect **/course active\n"));
        EXPECT_TRUE(answerAll(0).empty());
        finishSession([seed] { engine::Random::seed(seed); });
    }
    // The first sowing's reward and the day's check-in, taken as a learner takes them.
    void takeRewards() {
        for (int i = 0; i < 4 && UIController::me->halfGO_count() > 0; ++i) {
            engine::Node* top = UIController::me->topHalf();
            ASSERT_NE(top, nullptr);
            const std::string key = top->name();
            ASSERT_TRUE(key == "reclaim" || key == "check") << key;
            ASSERT_TRUE(script("wait 1\ntap **/" + key + "/**/Button_GetFruit\nwait 3\n"));
            if (auto* h = top->getComponent<HalfWindowScript>()) h->CloseWindow();
            step(90);
        }
        closeHalves();
    }
    static bool showing(const std::string& key) {
        engine::Node* top = UIController::me->topHalf();
        return top && top->name() == key && top->activeInHierarchy();
    }
    std::string stored(const std::string& key) {
        std::string v = "<none>";
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
    void shot(const std::string& name) {
        const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
        shoot(std::string(out ? out : testing::TempDir().c_str()) + "/" + name);
    }
};

TEST_F(MessagesEndToEnd, TwoMessagesADayWithinTheirRulesAlsoAcrossARestart) {
    // The day's first session: the check-in (and the first sowing's reward) instead.
    sow(seedFor(3, 0));
    EXPECT_FALSE(showing(Half_PostSessionMessage::kKey));
    takeRewards();
    EXPECT_EQ(stored("PostSession_ShowedAmount"), "<none>");

    // Due after a flawless session on the fourth study day: the fruit gift, the
    // other app and the rating, in that order. The first is picked.
    int reward = 0;
    const int fruitBefore = DBManager::GetFruit(0);
    sow(seedFor(3, 0, &reward));
    ASSERT_TRUE(showing(Half_PostSessionMessage::kKey))
        << "the fruit gift; picked " << PostSessionMessageTypes::name(C::messageType()) << ", study days " << GameManager::loginDays;
    ASSERT_GE(reward, 10);
    ASSERT_LE(reward, 99);
    const std::string page = "**/postsessionmessage/**/";
    EXPECT_TRUE(script("expect " + page + "Button_Close inactive\n"
                       "expect " + page + "Button_Confirm/Text text=" +
                       engine::Localization::format("PSM/Btn_Fruit_Get", std::to_string(reward)) + "\n"));
    EXPECT_EQ(stored("PostSession_ShowedAmount"), "1");
    EXPECT_EQ(stored("PostSession_ShowedAmount_fruit"), "1");
    shot("messages-fruit.png");
    // A tap on the backdrop does not close it; the gift is taken.
    ASSERT_TRUE(script("tap **/postsessionmessage/BlackBG\nwait 0.5\n"));
    EXPECT_TRUE(showing(Half_PostSessionMessage::kKey));
    ASSERT_TRUE(script("tap " + page + "Button_Confirm\nwait 3\n"));
    EXPECT_EQ(DBManager::GetFruit(0), fruitBefore + reward);
    ASSERT_TRUE(script("expect " + page + "Button_Confirm/Text text=" + engine::Localization::get("PSM/Btn_Fruit_Done") +
                       "\ntap " + page + "Button_Confirm\nwait 1.5\n"));
    EXPECT_FALSE(showing(Half_PostSessionMessage::kKey));
    closeHalves();

    // The fruit cools down: the other app and the rating are due; the second is picked.
    sow(seedFor(2, 1));
    ASSERT_TRUE(showing("rate")) << "the rating prompt";
    shot("messages-rate.png");
    ASSERT_TRUE(script("tap **/rate/**/GoYesButton\nwait 0.6\ntap **/rate/**/RateButton\nwait 1\n"));
    EXPECT_FALSE(showing("rate"));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{MessageLinks::StorePage()}));
    EXPECT_EQ(stored("rateShowCount"), "3");
    EXPECT_EQ(stored("PostSession_ConfirmAmount_rate"), "1");
    EXPECT_EQ(stored("PostSession_ShowedAmount"), "2");
    closeHalves();

    // Two today: none more, whatever the roll.
    sow(seedFor(1, 0));
    EXPECT_EQ(UIController::me->halfGO_count(), 0);
    closeHalves();

    // A new run the same day keeps the count; the gift is still in the store.
    start();
    EXPECT_EQ(DBManager::GetFruit(0), fruitBefore + reward);
    nextPlot = 4;
    sow(seedFor(1, 0));
    EXPECT_EQ(UIController::me->halfGO_count(), 0);
    EXPECT_EQ(stored("PostSession_ShowedAmount"), "2");
    EXPECT_EQ(stored("PostSession_ShowedDate"), C::TodayStr());
}

}  // namespace
