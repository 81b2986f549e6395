// A home-screen scenery's frame off screen at 414 x 896, updated and drawn:
// the lighthouse with its boats, gulls and lamp in motion, the countryside
// with its windmill and smoke, beside the same pictures standing still.
// `SDL_VIDEODRIVER=dummy` draws with SDL's software renderer, which redraws
// only the damaged areas of each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/ui/SceneryMotion.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {

constexpr const char* kBack[] = {"scenery/BackScene_Sunset", "scenery/BackScene_Lighthouse", "scenery/BackScene_SnowSun",
                                 "scenery/BackScene_Countryside"};
constexpr const char* kFront[] = {"scenery/FrontScene_Sunset", "scenery/FrontScene_Lighthouse", "scenery/FrontScene_SnowSun",
                                  "scenery/FrontScene_Countryside"};

struct Scene {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine e{clock};
    engine::Node* back = nullptr;
    engine::Node* front = nullptr;
    engine::Node* houses = nullptr;

    Scene(int scenery, bool moving) {
        engine::Log::setEchoToStderr(false);
        const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
        engine::Sprites::get().setAssetsDir(std::string(assets ? assets : "assets"));
        engine::Display::get().open({true, 414, 896, "bench"});
        engine::UiRenderer::install();
        engine::Node* root = engine::ui::UiFactory::canvas("UIRoot", 0)->node();
        back = engine::ui::UiFactory::stretched(root, "BackScene");
        front = engine::ui::UiFactory::stretched(root, "FrontScene");
        houses = engine::ui::UiFactory::node(front, "Houses");
        engine::ui::Image* house = engine::ui::UiFactory::image(houses, "House", engine::Color::white(), {200, 180});
        house->setSprite("hub/House_0");
        for (auto [layer, sprite] : {std::pair{back, kBack[scenery]}, std::pair{front, kFront[scenery]}}) {
            engine::ui::Image* picture = engine::ui::UiFactory::image(layer, "Picture", engine::Color::white());
            picture->setSprite(sprite);
            picture->rectTransform()->stretch();
            picture->node()->setSiblingIndex(0);
        }
        SceneryMotion::build(back, front, houses);
        SceneryMotion::show(back, front, houses, scenery, moving);
        for (int i = 0; i < 120; ++i) e.stepManual(1.0 / 60);  // pictures drawn once, loops under way
    }
};

void BM_SceneryFrame(benchmark::State& state) {
    const int scenery = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    Scene s(scenery, moving);
    int frames = 0;
    for (auto _ : state) {
        // Shown again every ten seconds, as a learner's touches would, so it never holds still.
        if (++frames % 600 == 0) {
            state.PauseTiming();
            SceneryMotion::show(s.back, s.front, s.houses, scenery, moving);
            state.ResumeTiming();
        }
        s.e.stepManual(1.0 / 60);
    }
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::get().activeCount());
}
// (scenery, moving): lighthouse and countryside, each in motion and still.
BENCHMARK(BM_SceneryFrame)->Args({1, 1})->Args({1, 0})->Args({3, 1})->Args({3, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
