// What the turtle mascot costs: building a figure (the course window does it
// when it opens), and a frame with figures playing reactions and blinking.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace {

void BM_BuildFigure(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Engine e(std::make_shared<engine::ManualClock>());
    engine::Node* root = engine::ui::UiFactory::canvas("Canvas")->node();
    for (auto _ : state) {
        Turtle2D* t = Turtle2D::createFigure(*root);
        benchmark::DoNotOptimize(t);
        engine::Node::destroyImmediate(root->find("Turtle2D"));
    }
}
BENCHMARK(BM_BuildFigure)->Unit(benchmark::kMicrosecond);

// A frame (no drawing) with N figures, each answering every second.
void BM_FrameWithReactingFigures(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Engine e(std::make_shared<engine::ManualClock>());
    engine::Random::seed(1);
    engine::Node* root = engine::ui::UiFactory::canvas("Canvas")->node();
    std::vector<Turtle2D*> figures;
    for (int i = 0; i < state.range(0); ++i) figures.push_back(Turtle2D::createFigure(*root));
    e.stepManual(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0)
            for (size_t i = 0; i < figures.size(); ++i) (i + frame / 60) % 2 ? figures[i]->CorrectEffect() : figures[i]->WrongEffect(false);
        e.stepManual(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithReactingFigures)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
