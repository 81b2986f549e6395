// The celebration's frame cost off screen at 414 x 896: confetti and
// fireworks updated and drawn, beside a frame with the celebration built but
// idle.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ConfettiScript.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace {

struct Scene {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine e{clock};
    Celebration* celebration = nullptr;

    Scene() {
        engine::Log::setEchoToStderr(false);
        engine::Display::get().open({true, 414, 896, "bench"});
        engine::UiRenderer::install();
        engine::ui::Canvas* canvas = engine::ui::UiFactory::canvas("Canvas", 0);
        celebration = Celebration::build(canvas->node());
        e.stepManual();
    }
};

void BM_CelebrationFrame(benchmark::State& state) {
    Scene s;
    int pieces = 0, frames = 0;
    for (auto _ : state) {
        if (!s.celebration->playing()) s.celebration->Play();
        s.e.stepManual(1.0 / 60);
        pieces += s.celebration->confetti->pieces->aliveCount();
        ++frames;
    }
    state.counters["confetti_alive"] = frames ? pieces / frames : 0;
}
BENCHMARK(BM_CelebrationFrame)->Unit(benchmark::kMillisecond);

void BM_IdleFrameWithCelebrationBuilt(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.e.stepManual(1.0 / 60);
}
BENCHMARK(BM_IdleFrameWithCelebrationBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
