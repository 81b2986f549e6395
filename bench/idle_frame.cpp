// One idle frame: 1,000 nodes with an empty update and 200 running tweens, on a manual clock.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// Times one engine step over a thousand nodes whose updates do nothing, first without tweens and
// then with 200. The whole tree is built and stepped a little before the timed loop, so creation
// costs stay out of the result.
class IdleBehaviour : public engine::Component {
public:
    void update() override {}
};

void BM_IdleFrame(benchmark::State& state) {
    engine::Engine e(std::make_shared<engine::ManualClock>());
    engine::Node* root = engine::Node::create("root");
    for (int i = 0; i < 1000; ++i) root->createChild("n")->addComponent<IdleBehaviour>();
    const int tweens = static_cast<int>(state.range(0));
    // Durations run from 0.5 to 0.99 s in fifty steps, so the tweens don't all turn at once;
    // endless loops keep their number constant.
    for (int i = 0; i < tweens; ++i)
        engine::tweenLocalX(root->child(static_cast<size_t>(i % 1000)), 10, 0.5f + 0.01f * static_cast<float>(i % 50))
            .setLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < 10; ++i) e.stepManual(1.0 / 60);
    for (auto _ : state) e.stepManual(1.0 / 60);
    state.counters["nodes"] = 1000;
    state.counters["tweens"] = tweens;
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
