// The course window's costs on the main thread: building the page once (the
// first session of a run), and drawing a question card as it slides in.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/Data_EnglishContent.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/learning/CourseWindow.h"
#include "app/learning/QuestionCard.h"
#include "app/learning/QuestionSetScript.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace {

struct World {
    engine::Engine e{std::make_shared<engine::ManualClock>()};
    engine::Node* canvas = nullptr;
    World() {
        engine::Log::setEchoToStderr(false);
        canvas = engine::ui::UiFactory::canvas("Bench")->node();
    }
};

void BM_BuildCourseWindow(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        CourseWindow* window = CourseWindow::build(w.canvas);
        benchmark::DoNotOptimize(window);
        engine::Node::destroyImmediate(window->node());
    }
}
BENCHMARK(BM_BuildCourseWindow)->Unit(benchmark::kMillisecond);

// One card drawn per question type of the plans: A, B, C, E, F.
void BM_DrawQuestionCard(benchmark::State& state) {
    World w;
    CourseWindow* window = CourseWindow::build(w.canvas);
    std::vector<Data_EnglishContent> words;
    for (int i = 0; i < 10; ++i) words.emplace_back(i, "word" + std::to_string(i));
    CourseSession s(Constants::LearnType_Water, 3, std::move(words));
    const char16_t types[5] = {CoursePlan::TypeA, CoursePlan::TypeB, CoursePlan::TypeC, CoursePlan::TypeE,
                               CoursePlan::TypeF};
    QuestionCard rules;
    int n = 0;
    for (auto _ : state) {
        rules.SetData({n % 10, types[n % 5]}, s);
        window->card(0)->SetData(rules, s);
        ++n;
    }
}
BENCHMARK(BM_DrawQuestionCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
