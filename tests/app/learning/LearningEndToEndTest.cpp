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
#include "tests/app/wiring/WiredAppFixture.h"

namespace {

class LearningEndToEnd : public wired_test::WiredAppFixture {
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
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->stepManual(1.0 / 60);
    }
    bool script(const std::string& text) {
        engine::ScriptRunner runner(*engine, *clock);
        if (!runner.loadText(text, "learner")) return false;
        const bool ok = runner.run();
        EXPECT_TRUE(ok) << runner.failure();
        return ok;
    }
    // The popups a session or a return queues (first sowing, check-in) go away.
    void closeHalves() {
        for (int i = 0; i < 12 && UIController::me->halfGO_count() > 0; ++i) {
            step(60);
            engine::Node* top = UIController::me->topHalf();
            if (auto* h = top ? top->getComponent<HalfWindowScript>() : nullptr) h->CloseWindow();
            else UIController::me->destroyHalf();
            step(60);
        }
        step(120);  // the home interface comes back over the orchard before a plot takes a tap
    }
    // Steps until the card in front takes taps (it lifts the input block).
    void settle() {
        for (int i = 0; i < 240 && (UIController::me->isBlock() || !ready()); ++i) step();
    }
    bool ready() const {
        CourseWindow* w = CourseWindow::me.get();
        return w && (w->flow().state() != CourseFlow::State::Questioning ||
                     w->frontCard()->node()->activeInHierarchy());
    }
    CourseWindow* window() const { return CourseWindow::me.get(); }
    const Data_EnglishContent* wordWith(const std::string& text, bool meaning) {
        for (const auto& w : window()->flow().session()->questionAnswerList())
            if ((meaning ? w.choice() : w.word) == text) return &w;
        return nullptr;
    }
    static std::string shown(engine::Node* card, const std::string& path) {
        engine::Node* n = card->find(path);
        return n ? n->getComponent<engine::ui::Label>()->text : "";
    }
    // Reads the card in front and returns the row of the right answer, or -1
    // for a learn card.
    int rightRow(int& wordId) {
        QuestionSetScript* card = window()->frontCard();
        engine::Node* c = card->node();
        const Data_EnglishContent* w = nullptr;
        std::string expected;
        if (c->find("QuestionTypeA_Sentence_GO")->activeSelf()) {
            w = wordWith(shown(c, "QuestionTypeA_Sentence_GO/TypeA_Sentence_EnglishText"), false);
            wordId = w ? w->id : -1;
            return -1;
        }
        if (c->find("QuestionTypeBC_GO")->activeSelf()) {
            const std::string prompt = shown(c, "QuestionTypeBC_GO/TypeBC_EnglishText");
            if ((w = wordWith(prompt, false))) expected = w->choice();
            else if ((w = wordWith(prompt, true))) expected = w->word;
        } else if (c->find("QuestionTypeE_GO")->activeSelf()) {
            if ((w = wordWith(shown(c, "QuestionTypeE_GO/TypeE_EnglishText"), false))) expected = w->choice();
        } else if ((w = wordWith(shown(c, "QuestionTypeF_GO/TypeF_ChineseText"), true))) {
            // Listening among three recordings: the speaker bound to the word's sound.
            const char* names[3] = {"TypeF_SoundButtonA", "TypeF_SoundButtonB", "TypeF_SoundButtonC"};
            for (int row = 0; row < 3; ++row) {
                auto* s = c->find(std::string("QuestionTypeF_GO/") + names[row])->getComponent<SSSParentScript>();
                if (s->gate().binding() && s->gate().binding()->soundString == w->audio()) {
                    wordId = w->id;
                    return row;
                }
            }
        }
        EXPECT_NE(w, nullptr) << "the question on screen names no word of the plot";
        wordId = w ? w->id : -1;
        for (int row = 0; row < 3; ++row)
            if (shown(c, "Option_" + std::to_string(row) + "/Text") == expected) return row;
        ADD_FAILURE() << "no option reads \"" << expected << "\"";
        return 0;
    }
    std::string cardPath() const {
        return "**/course/**/Card_" + std::to_string(window()->flow().currentContainerIndex()) + "/";
    }
    // Answers every question; the first question of each of the first
    // `mistakes` words asked gets a wrong option. Returns the missed word ids.
    std::set<int32_t> answerAll(int mistakes) {
        std::set<int32_t> missed;
        settle();
        for (int guard = 0; window()->flow().state() == CourseFlow::State::Questioning; ++guard) {
            if (guard > 80) {
                ADD_FAILURE() << "the session never ends: " << window()->flow().session()->correct_question_number()
                              << " of " << window()->flow().session()->total_question_number() << ", blocked "
                              << UIController::me->isBlock() << ", card " << cardPath();
                break;
            }
            int wordId = -1;
            const int row = rightRow(wordId);
            const std::string card = cardPath();
            if (row < 0) {
                script("tap " + card + "Next_Button\n");
            } else if (int(missed.size()) < mistakes && !missed.count(wordId)) {
                missed.insert(wordId);
                script("tap " + card + "Option_" + std::to_string((row + 1) % 3) + "\nwait 0.3\ntap " + card +
                       "Next_Button\n");
            } else {
                script("tap " + card + "Option_" + std::to_string(row) + "\n");
            }
            step(2);
            settle();
        }
        return missed;
    }
    void finishSession() {
        settle();
        ASSERT_EQ(window()->flow().state(), CourseFlow::State::WordList);
        step(60);
        script("tap **/course/BottomTrans/NextButton\nwait 1\n");
        ASSERT_EQ(window()->flow().state(), CourseFlow::State::Result);
        script("wait 0.5\ntap **/course/BottomTrans/EndButton\nwait 3\n");
        EXPECT_FALSE(window()->node()->activeSelf()) << "End closes the course window";
    }
    // Drawing every frame with the real fonts is slow under the sanitizers:
    // the display is open for each picture only.
    void shoot(const std::string& path) {
        ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "shots"}));
        engine::UiRenderer::install();
        step(2);
        EXPECT_TRUE(engine::Display::get().screenshot(path));
        engine::Display::get().close();
        engine::ui::FontMetrics::install(nullptr);
    }
    std::vector<int64_t> row(const std::string& sql, int columns) {
        std::vector<int64_t> out;
        DataBaseScript::sqlLiteActionTrans(sql, [&](SqlReader& r) {
            if (r.Read())
                for (int i = 0; i < columns; ++i) out.push_back(r.GetInt64(i));
        });
        return out;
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
