// A course session's work on the main thread: answering a watering plan,
// then the end that writes the ten learning rows, the statistics and the plot.
#include <benchmark/benchmark.h>

#include "bench/BenchUserDatabase.h"

#include <filesystem>

#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/learning/CourseEnd.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/learning/QuestionCard.h"
#include "engine/core/Log.h"

namespace {

// Plays a ten-word watering course to its end and times two things: the answering itself, and the
// work of ending the course. Both benchmarks build their course through wateredSession, which
// answers until no question is left. The second plays it once before its loop and then ends that
// same session in each round. Store sets up the orchard id and start date first.
struct Store {
    BenchUserDatabase db{"bench-course-end"};
    Store() {
        Data_Plot::orchard_id = 0;
        GameManager::startDate = GameManager::FormatDayText(StoreClock::localNow());
    }
};

CourseSession wateredSession() {
    std::vector<Data_EnglishContent> words;
    for (int i = 0; i < 10; ++i) words.emplace_back(i, "w" + std::to_string(i));
    CourseSession s(Constants::LearnType_Water, 3, std::move(words));
    s.SetUpQuestionKeyAndType();
    QuestionCard card;
    bool missed = false;
    while (auto q = s.SetUpQuestionSet()) {
        card.SetData(*q, s);
        // The first card is tapped wrong and every later one right, so a run goes through both
        // answer paths.
        if (!missed) {
            card.WrongTap();
            missed = true;
        } else {
            card.CorrectTap();
        }
    }
    return s;
}

void BM_AnswerWateringPlan(benchmark::State& state) {
    for (auto _ : state) {
        auto s = wateredSession();
        benchmark::DoNotOptimize(s.Mistakes());
    }
}
BENCHMARK(BM_AnswerWateringPlan)->Unit(benchmark::kMicrosecond);

void BM_SessionEnd(benchmark::State& state) {
    Store store;
    auto s = wateredSession();
    for (auto _ : state) {
        // A fresh plot each round keeps anything the end changes on it out of the next round.
        Data_Plot p;
        p.SetData(0, Data_Plot::Yellow, 3, 0, 0, 0, 0, 0);
        CourseEnd end(s, p);
        end.SaveLearningRecord();
        end.End();
        benchmark::DoNotOptimize(p.level);
    }
}
BENCHMARK(BM_SessionEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
