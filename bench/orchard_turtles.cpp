// An orchard frame with the hundred plots showing, without turtles and with
// twelve walking among them (their ticks, walks, collisions, animators and
// effects). Layout, tweens and animation only; nothing is drawn.
#include <benchmark/benchmark.h>

#include "bench/TurtleOrchard.h"

namespace {

void frames(benchmark::State& state, int turtles) {
    TurtleOrchard o("bench-orchard-turtles", turtles);
    // Warm: every turtle has walked, rested and met the others.
    o.frames(60 * 60);
    for (auto _ : state) o.e.stepManual(1.0 / 60);
}

void BM_OrchardFrameNoTurtles(benchmark::State& state) { frames(state, 0); }
BENCHMARK(BM_OrchardFrameNoTurtles)->Unit(benchmark::kMicrosecond);

void BM_OrchardFrameTwelveTurtlesWalking(benchmark::State& state) { frames(state, 12); }
BENCHMARK(BM_OrchardFrameTwelveTurtlesWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
