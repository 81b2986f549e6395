// Scrolling the word book (1,000 starred words) and the master word list (an
// orchard's 1,000 words under 100 plot headers), one frame at a time, off
// screen: the mean and the longest frame (wall clock, and this thread's CPU
// time, which a busy machine does not stretch), and the row objects the list made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "BenchUserDatabase.h"
#include "app/core/Data_Plot.h"
#include "app/words/WindowMyWordScript.h"
#include "app/words/WindowWordListScript.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

#ifndef QUILLAMO_ASSETS
#define QUILLAMO_ASSETS "assets"
#endif

namespace {

// This thread's CPU time: a frame's own work, without the time the machine
// gave other processes meanwhile.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct World {
    BenchUserDatabase db{"bench-word-library"};
    engine::Engine e{std::make_shared<engine::ManualClock>()};
    engine::ui::Canvas* canvas = nullptr;
    World() {
        engine::Log::setEchoToStderr(false);
        DataBaseScript::ContentdbPath = std::string(QUILLAMO_ASSETS) + "/quillamo_content.db";
        DataBaseScript::LoadSortValues(std::string(QUILLAMO_ASSETS) + "/ids_sort_value.json");
        DataBaseScript::sqlLiteActionTransNonQuery(
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 999) "
            "INSERT INTO LearningRecord SELECT x, 1, 3, 1, 0, 1800000000 FROM c");
        canvas = engine::ui::UiFactory::canvas("Bench");
        canvas->referenceResolution = {1125, 2436};
        canvas->matchWidthOrHeight = 1;
        Data_Plot::orchard_id = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.stepManual(1.0 / 60);
    }
};

// Scrolls `list` down and up again, 40 units a frame, one frame per iteration.
void scroll(benchmark::State& state, World& w, engine::ui::RecyclingList* list) {
    auto* sv = list->node()->getComponent<engine::ui::ScrollView>();
    const float end = sv->contentBounds().height - sv->viewBounds().height;
    float y = 0, step = 40;
    double longest = 0, longestCpu = 0;
    int over1ms = 0;
    for (auto _ : state) {
        y += step;
        if (y > end || y < 0) {
            step = -step;
            y += 2 * step;
        }
        sv->content->anchoredPosition.y = y;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        w.e.stepManual(1.0 / 60);
        longestCpu = std::max(longestCpu, threadCpuMs() - c0);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        longest = std::max(longest, ms);
        over1ms += ms > 1;
        if (ms > 1 && std::getenv("BENCH_TRACE")) std::fprintf(stderr, "slow frame at y=%.0f: %.2f ms, rows made %d\n", y, ms, list->createdRowCount());
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["frames_over_1ms"] = over1ms;
    state.counters["row_objects"] = list->createdRowCount();
    state.counters["rows_in_sight"] = double(list->visibleRows().size());
    state.counters["rows"] = list->count();
}

void BM_ScrollWordBook(benchmark::State& state) {
    World w;
    engine::Node* root = WindowMyWordScript::build(w.canvas->node());
    root->setActive(true);
    w.frames(60);
    scroll(state, w, root->getComponent<WindowMyWordScript>()->list(0));
}
BENCHMARK(BM_ScrollWordBook)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ScrollMasterList(benchmark::State& state) {
    World w;
    engine::Node* root = WindowWordListScript::build(w.canvas->node());
    root->setActive(true);
    w.frames(60);
    scroll(state, w, root->getComponent<WindowWordListScript>()->list(true));
}
BENCHMARK(BM_ScrollMasterList)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
