// The hub opening and closing windows headless: a full window's whole cycle
// (open, slide in, close, slide out, release) and a half's, frame by frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ui/FullWindowScript.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

// Drives the hub by hand-stepped frames and times a full window's cycle, a half window's cycle and
// a frame with neither open. Each benchmark owns a Hub, whose constructor builds the controller
// and steps one frame before any window is asked for. The cycles alternate a request with enough
// frames for it to play out.
struct Hub {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine e{clock};
    UIController* hub = nullptr;
    Hub() {
        engine::Log::setEchoToStderr(false);
        hub = UIController::build();
        e.stepManual();
    }
    void run(double seconds) {
        // Sixty steps stand for a second and a fraction is cut off, so 0.6 gives 36 steps and 0.8
        // gives 48.
        for (int i = 0; i < int(seconds * 60); ++i) e.stepManual();
    }
};

void BM_FullWindowCycle(benchmark::State& state) {
    Hub h;
    for (auto _ : state) {
        h.hub->openWindow("settings");
        h.run(0.6);
        h.hub->topWindow()->getComponent<FullWindowScript>()->CloseWindow();
        h.run(0.8);
    }
    // A window left behind would make later rounds carry a growing stack, so the timing is
    // rejected.
    if (h.hub->windowCount() != 0) state.SkipWithError("a window stayed on the stack");
}
BENCHMARK(BM_FullWindowCycle)->Unit(benchmark::kMillisecond);

void BM_HalfWindowCycle(benchmark::State& state) {
    Hub h;
    for (auto _ : state) {
        h.hub->OpenHalf("info");
        h.run(0.5);
        h.hub->topHalf()->getComponent<HalfWindowScript>()->CloseWindow(false);
        h.run(0.5);
    }
    if (h.hub->halfGO_count() != 0) state.SkipWithError("a half stayed on the stack");
}
BENCHMARK(BM_HalfWindowCycle)->Unit(benchmark::kMillisecond);

void BM_IdleHomeFrame(benchmark::State& state) {
    Hub h;
    for (auto _ : state) h.e.stepManual();
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
