#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../store/StoreFixture.h"
#include "app/core/Data_Plot.h"
#include "app/learning/CourseEnd.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/cloud/CloudService.h"
#include "app/learning/CourseService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubFacade.h"
#include "app/words/WordsService.h"
#include "app/learning/QuestionCard.h"

namespace learning_test {

// Records the popups, tile changes, doses and events a session asks of its
// neighbours; the facades below forward to it, and a test may override the
// calls it watches (music, the word detail).
struct FakeLearningHooks {
    virtual ~FakeLearningHooks() = default;
    // Read and written through LearningOrchard, so a value the session sets is the one it gets
    // back later.
    bool plotData = true;
    // Kept in call order with repeats, so a test can check both the sequence and the number of
    // calls.
    std::vector<std::string> queued, counters, effects;
    std::vector<std::tuple<int, int, int>> changes;  // plot, from, to
    std::vector<float> shows;
    // Plain call counts: gates for checkPostSessionPage(), doses for addDose(), closes for the
    // course's close().
    int gates = 0, doses = 0, closes = 0;

    // Does nothing unless overridden, so tests that don't watch the music need no code for it.
    virtual void fadeMusic(float, float) {}
    // The detail over `words` (the opener's own records), from `startId`.
    virtual void openWordDetail(const WordRefs&, int32_t /*startId*/, int /*fromType*/) {}
};

using FakeLearning = std::shared_ptr<FakeLearningHooks>;

// The store's side: its analytics events and the orchard's loaded plots.
using FakeCore = store_test::Recorded;

// Works with or without a store recorder: the plots come from `core`, everything else goes to `r`.
struct LearningOrchard : OrchardService {
    FakeLearning r;
    FakeCore core;
    LearningOrchard(FakeLearning h, FakeCore c) : r(std::move(h)), core(std::move(c)) {}
    // A view of the recorder's own plots, not a copy: what the session changes in them is visible
    // to the test. Without a core it is empty, so code looping over the plots does nothing.
    std::span<Data_Plot> plots() override { return core ? std::span<Data_Plot>(core->plots) : std::span<Data_Plot>(); }
    bool hasPlotData() const override { return r->plotData; }
    void setHasPlotData(bool has) override { r->plotData = has; }
    // Notes the change only; the plot passed in is left as it is.
    void playPlotStatusChange(Data_Plot& plot, int from, int to) override {
        r->changes.emplace_back(plot.plot_id, from, to);
    }
};
struct LearningHub : HubFacade {
    FakeLearning r;
    explicit LearningHub(FakeLearning h) : r(std::move(h)) {}
    void queuePopup(const std::string& key) override { r->queued.push_back(key); }
    void showQueuedPopups(float delay) override { r->shows.push_back(delay); }
    void checkPostSessionPage() override { ++r->gates; }
};
struct LearningSettings : SettingsService {
    FakeLearning r;
    explicit LearningSettings(FakeLearning h) : r(std::move(h)) {}
    void addDose() override { ++r->doses; }
};
// Splits the analytics over two recorders: custom events go to the store's, next to those the
// store logs itself, and counters go to the learning one.
struct LearningCloud : CloudService {
    FakeLearning r;
    FakeCore core;
    LearningCloud(FakeLearning h, FakeCore c) : r(std::move(h)), core(std::move(c)) {}
    void logCustomEvent(const std::string& name) override {
        // Without a core the event is dropped.
        if (core) core->events.push_back(name);
    }
    // Only the name is kept, so the parameter pairs can't be checked through this recorder.
    void logEventCounter(const std::string& name, const std::vector<std::pair<std::string, std::string>>&) override {
        r->counters.push_back(name);
    }
};
struct LearningCourse : CourseService {
    FakeLearning r;
    explicit LearningCourse(FakeLearning h) : r(std::move(h)) {}
    void close() override { ++r->closes; }
};
struct LearningSound : SoundService {
    FakeLearning r;
    explicit LearningSound(FakeLearning h) : r(std::move(h)) {}
    // Passed on to the virtual hook instead of a list, so a test sees fades only by overriding it.
    void fadeMusic(float v, float d) override { r->fadeMusic(v, d); }
    void playEffect(const std::string& key, float, float) override { r->effects.push_back(key); }
};
struct LearningWords : WordsService {
    FakeLearning r;
    explicit LearningWords(FakeLearning h) : r(std::move(h)) {}
    // The list must not be null, as it is dereferenced here. The callback is discarded, so nothing
    // that waits for it will run.
    void openWordDetail(std::shared_ptr<const WordRefs> words, int32_t startId, int fromType,
                        std::function<void()>) override {
        r->openWordDetail(*words, startId, fromType);
    }
};

// The session's neighbours, all answered by `r`.
inline void provideLearning(engine::Engine& e, const FakeLearning& r, const FakeCore& core = nullptr) {
    e.provide<OrchardService>(std::make_unique<LearningOrchard>(r, core));
    e.provide<HubService>(std::make_unique<LearningHub>(r));
    e.provide<SettingsService>(std::make_unique<LearningSettings>(r));
    e.provide<CloudService>(std::make_unique<LearningCloud>(r, core));
    e.provide<CourseService>(std::make_unique<LearningCourse>(r));
    e.provide<SoundService>(std::make_unique<LearningSound>(r));
    e.provide<WordsService>(std::make_unique<LearningWords>(r));
}


// A user store on a manual clock (2026-03-17 17:00 local) with the content
// rows of orchard 0 and a day string that starts on 2026-03-10.
class LearningTest : public store_test::StoreTest {
protected:
    std::shared_ptr<FakeLearningHooks> learn = std::make_shared<FakeLearningHooks>();
    // Copied while the fixture is constructed, once the base's members exist. Both names then
    // share one recorder, until a test assigns a new one to either.
    FakeCore core = hooks;

    void SetUp() override {
        StoreTest::SetUp();
        // The recursive query starts at 0 and adds 1 while x is below 999, giving 1,000 rows: ids
        // 0 to 999 with the words w0 to w999.
        writeContent(
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 999) "
            "INSERT INTO EnglishContentNew SELECT x, 'w' || x, 'uk', 'us', 'kk', 'n.', 's', '' FROM c;");
        DataBaseScript::CreateEducationStats();  // made at start-up, not in the template
        provideLearning(*engine, learn, core);
        Data_Plot::orchard_id = 0;
        GameManager::startDate = "2026/03/10";
        // Seven characters from 03-10 cover the days up to 03-16, with 11, 13 and 15 marked. The
        // clock's day, 03-17, would be index 7, one past the end, so it has no mark yet.
        GameManager::loginDays = "0101010";
        GameManager::loginRewardDate.clear();
        GameManager::reclaimRewardDate.clear();
    }
    void TearDown() override {
        // Back to -1 rather than 0, which is a real orchard.
        Data_Plot::orchard_id = -1;
        GameManager::startDate.clear();
        GameManager::loginDays.clear();
        GameManager::loginRewardDate.clear();
        GameManager::reclaimRewardDate.clear();
        StoreTest::TearDown();
    }

    static Data_Plot plot(int id, int status, int level, int64_t water = 0) {
        // Exists in memory only: nothing is written to the store, so this alone gives plotRow() no
        // row to find.
        Data_Plot p;
        p.SetData(id, status, level, water, 0, 0, 0, 0);
        return p;
    }
    // Plays a whole session, missing the first question of each word in
    // `wrong` and answering not sure to the first of each in `unsure`
    // (positions in the plot's word list). The end is left to the caller.
    static void play(CourseSession& s, const std::set<int>& wrong = {}, const std::set<int>& unsure = {}) {
        // Has to come first, as the positions in `wrong` and `unsure` are turned into word ids
        // from the session's list just below.
        s.SetUpQuestionKeyAndType();
        QuestionCard card;
        std::set<int32_t> wrongIds, unsureIds;
        for (int i : wrong) wrongIds.insert(s.questionAnswerList()[static_cast<size_t>(i)].id);
        for (int i : unsure) unsureIds.insert(s.questionAnswerList()[static_cast<size_t>(i)].id);
        int guard = 0;
        while (auto q = s.SetUpQuestionSet()) {
            // Stops a session that keeps asking: the 200th question fails the test instead of
            // looping for ever. A failed ASSERT leaves only play(), and the caller's code still
            // runs on.
            ASSERT_LT(++guard, 200);
            ASSERT_TRUE(card.SetData(*q, s));
            // Learn cards are tapped through without using up a planned mistake. erase() returns 1
            // only the first time, so a word in `wrong` is missed once and answered right from
            // then on. A word in both sets is missed first and answered not sure at its next
            // question.
            if (card.isLearnCard()) card.NextTap();
            else if (wrongIds.erase(q->wordId)) card.WrongTap();
            else if (unsureIds.erase(q->wordId)) card.NotSureTap();
            else card.CorrectTap();
        }
        // Holds with mistakes too: by the end the count of right answers has to reach the total.
        ASSERT_EQ(s.correct_question_number(), s.total_question_number());
    }
    // Values come in the order of the SELECT. A missing row gives an empty vector, which a test
    // can tell from a row of zeros.
    std::vector<int64_t> learningRow(int id) {
        std::vector<int64_t> row;
        DataBaseScript::sqlLiteActionTrans(
            "SELECT is_toggled, correct_answer, incorrect_answer, unsure_answer, learn_time FROM LearningRecord "
            "WHERE id = ?",
            {int64_t{id}}, [&](SqlReader& r) {
                if (r.Read()) row = {r.GetInt64(0), r.GetInt64(1), r.GetInt64(2), r.GetInt64(3), r.GetInt64(4)};
            });
        return row;
    }
    // The name is joined into the SQL because SQLite can't bind a table name as a parameter. An
    // empty table gives 0; -1 means no result was read.
    int count(const std::string& table) {
        int n = -1;
        DataBaseScript::sqlLiteActionTrans("SELECT count(*) FROM " + table, [&](SqlReader& r) {
            if (r.Read()) n = r.GetInt32(0);
        });
        return n;
    }
    // status, level, next_water_timestamp, has_fruit of the stored plot row.
    std::vector<int64_t> plotRow(int id) {
        // Looked up by db_id and left empty when no such row is stored, so check the size before
        // indexing.
        std::vector<int64_t> row;
        DataBaseScript::sqlLiteActionTrans(
            "SELECT status, level, next_water_timestamp, has_fruit FROM PlotDataRecord WHERE db_id = ?",
            {int64_t{id}}, [&](SqlReader& r) {
                if (r.Read()) row = {r.GetInt64(0), r.GetInt64(1), r.GetInt64(2), r.GetInt64(3)};
            });
        return row;
    }
};

}  // namespace learning_test
