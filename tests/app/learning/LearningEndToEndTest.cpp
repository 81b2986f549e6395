// A learner's first two sessions in the wired app, driven through the screen:
// sow plot 0 of orchard 0 answering every question right, come back past its
// deadline and water it with two mistakes; then the store holds what the
// rules give.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/core/Data_Plot.h"
#include "app/learning/CourseWindow.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/QuestionSetScript.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "app/sound/SSSParentScript.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/core/Node.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/learning/PlayedSessionFixture.h"

namespace {

class LearningEndToEnd : public learning_test::PlayedSessionTest {
protected:
    void SetUp() override {
        WiredAppFixture::SetUp();
        loadTerms({"learning.json", "time_units.json", "words-00.json"});
        // The first run with its road done; the sessions run on the next start.
        ASSERT_TRUE(launch()->Finished());
        DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
        relaunch();
        install();
        DataBaseStartup* db = launch();
        ASSERT_TRUE(db && db->Finished()) << (db ? db->InitializationFailurePoint : "no start-up");
        closeHalves();
    }
};

TEST_F(LearningEndToEnd, SowAllRightThenWaterWithTwoMistakes) {
    ASSERT_EQ(Data_Plot::orchard_id, 0);
    const Data_Plot& plot = PlotManager::me->all_plot_datas[0];
    ASSERT_EQ(plot.status, Data_Plot::Brown);

    // Sow: a tap on the plot, then on the sheet's sow button.
    ASSERT_TRUE(script("tap **/Field/Plot_0/Tile/Brown\nwait 1\nexpect **/PlotBottomModal active\n"
                       "tap **/PlotBottomModal/Button_0\nwait 1\nexpect **/course active\n"));
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->flow().session()->total_question_number(), 25);
    EXPECT_TRUE(answerAll(0).empty());
    finishSession();
    const int64_t sownAt = clock->unixSeconds();
    EXPECT_EQ(plot.status, Data_Plot::Green);
    EXPECT_EQ(plot.level, 1);
    closeHalves();

    // Away past the deadline (12 h at level 1): the plot is dry; water it.
    ASSERT_TRUE(script("away " + std::to_string(plot.next_water_timestamp - clock->unixSeconds() + 60) +
                       "\nwait 1\n"));
    closeHalves();
    // The sowing's fruit is picked first; the next tap opens the sheet.
    EXPECT_EQ(plot.has_fruit, 1);
    ASSERT_TRUE(script("expect **/Field/Plot_0/Tile/Yellow active\ntap **/Field/Plot_0/Tile/Yellow\nwait 2\n"));
    ASSERT_TRUE(script("tap **/Field/Plot_0/Tile/Yellow\nwait 1\n"
                       "tap **/PlotBottomModal/Button_1\nwait 1\nexpect **/course active\n"));
    EXPECT_EQ(window()->flow().session()->total_question_number(), 20);
    const std::set<int32_t> missed = answerAll(2);
    ASSERT_EQ(missed.size(), 2u);
    const int64_t wateredAt = clock->unixSeconds();
    finishSession();

    // Ten learning rows: the water session counted each word once.
    EXPECT_EQ(row("SELECT count(*) FROM LearningRecord WHERE id BETWEEN " + std::to_string(plot.content_start_id) +
                      " AND " + std::to_string(plot.content_end_id),
                  1)[0],
              10);
    for (int32_t id = plot.content_start_id; id <= plot.content_end_id; ++id) {
        const auto r = row("SELECT correct_answer, incorrect_answer, unsure_answer, learn_time FROM LearningRecord "
                           "WHERE id = " + std::to_string(id),
                           4);
        ASSERT_EQ(r.size(), 4u) << id;
        const bool wrong = missed.count(id) > 0;
        EXPECT_EQ(r[0], wrong ? 0 : 1) << id;
        EXPECT_EQ(r[1], wrong ? 1 : 0) << id;
        EXPECT_EQ(r[2], 0) << id;
        EXPECT_NEAR(double(r[3]), double(wateredAt), 30) << id;
    }
    // Level 1 -> 2 with two mistakes: 82,800 s x 8/10, and a ripe fruit.
    const auto p = row("SELECT status, level, next_water_timestamp, has_fruit FROM PlotDataRecord WHERE db_id = 0", 4);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], Data_Plot::Green);
    EXPECT_EQ(p[1], 2);
    EXPECT_NEAR(double(p[2]), double(wateredAt + 66240), 30);
    EXPECT_EQ(p[3], 1);
    EXPECT_GT(wateredAt, sownAt);
    // Both study days are marked in the day string.
    ASSERT_GE(GameManager::loginDays.size(), 2u);
    EXPECT_EQ(GameManager::loginDays.back(), '1');
    EXPECT_EQ(GameManager::loginDays[GameManager::loginDays.size() - 2], '1');
    std::string stored;
    DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = 'loginDays'", [&](SqlReader& r) {
        if (r.Read()) stored = r.GetString(0);
    });
    EXPECT_EQ(stored, GameManager::loginDays);
    // Statistics: one sowing day, one watering day with 8 right and 2 wrong.
    const auto seedDay = row("SELECT seed_count, water_count, session_num FROM StatsDataRecord ORDER BY date_id LIMIT 1", 3);
    EXPECT_EQ(seedDay, (std::vector<int64_t>{1, 0, 1}));
    const auto waterDay = row(
        "SELECT seed_count, water_count, session_num, correct_num, incorrect_num, unsure_num FROM StatsDataRecord "
        "ORDER BY date_id DESC LIMIT 1",
        6);
    EXPECT_EQ(waterDay, (std::vector<int64_t>{0, 1, 1, 8, 2, 0}));
    const auto edu = row(
        "SELECT orchard_id, water_count, correct_num, incorrect_num FROM EducationStatsDataRecord ORDER BY date_id "
        "DESC LIMIT 1",
        4);
    EXPECT_EQ(edu, (std::vector<int64_t>{0, 1, 8, 2}));
}

}  // namespace

namespace {

// Off-screen pictures of a meaning question, a listening question, the word
// list and the result page. With QUILLAMO_SHOTS_DIR set they go there (docs/ keeps a
// copy); otherwise to a temp folder.
TEST_F(LearningEndToEnd, ScreenshotsOfAMeaningAndAListeningQuestionAndTheResult) {
    engine::Log::setEchoToStderr(false);
    engine::Localization::setCurrentLanguage("zh-TW");
    const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
    const std::string dir = out ? out : testing::TempDir();
    ASSERT_TRUE(script("tap **/Field/Plot_0/Tile/Brown\nwait 1\ntap **/PlotBottomModal/Button_0\nwait 1.5\n"));
    ASSERT_NE(window(), nullptr);
    std::set<std::string> shots;
    for (int guard = 0; guard < 60 && window()->flow().state() == CourseFlow::State::Questioning; ++guard) {
        settle();
        if (window()->flow().state() != CourseFlow::State::Questioning) break;
        const char16_t type = window()->frontCard()->rules()->question().type;
        const std::string name = type == CoursePlan::TypeB ? "learning-meaning.png"
                                 : type == CoursePlan::TypeF  ? "learning-listening.png"
                                                                 : "";
        if (!name.empty() && !shots.count(name)) {
            shoot(dir + "/" + name);
            shots.insert(name);
        }
        int wordId = -1;
        const int row = rightRow(wordId);
        script("tap " + cardPath() + (row < 0 ? std::string("Next_Button") : "Option_" + std::to_string(row)) + "\n");
        step(2);
    }
    settle();
    step(60);
    shoot(dir + "/learning-wordlist.png");
    shots.insert("learning-wordlist.png");
    script("tap **/course/BottomTrans/NextButton\nwait 4\n");
    shoot(dir + "/learning-result.png");
    shots.insert("learning-result.png");
    EXPECT_EQ(shots.size(), 4u);
    for (const auto& s : shots) EXPECT_GT(std::filesystem::file_size(dir + "/" + s), 1000u) << s;
}

}  // namespace
