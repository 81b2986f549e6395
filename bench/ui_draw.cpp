// Draws the widget demo off screen, still and while its list scrolls, and lays
// out a paragraph of CJK text with the real font metrics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/demo/DemoScreen.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/NodePath.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"

namespace {

std::string assets() {
    if (const char* a = std::getenv("QUILLAMO_ASSETS_DIR")) return a;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

struct Demo {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine e{clock};
    engine::ui::RecyclingList* list = nullptr;
    engine::ui::ScrollView* view = nullptr;

    Demo() {
        engine::Log::setEchoToStderr(false);
        engine::Localization::loadFile(assets() + "/terms/demo.json");
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Display::get().open({true, 414, 896, "bench"});
        engine::UiRenderer::install();
        engine::Node* root = DemoScreen::build();
        list = root->getComponentInChildren<engine::ui::RecyclingList>();
        view = list->getComponent<engine::ui::ScrollView>();
        e.stepManual();
    }
};

void BM_DrawDemoOffscreen(benchmark::State& state) {
    Demo d;
    for (auto _ : state) d.e.stepManual();
    state.counters["glyphs"] = engine::UiRenderer::install().lastFrame().glyphs;
}
BENCHMARK(BM_DrawDemoOffscreen)->Unit(benchmark::kMillisecond);

void BM_DrawDemoScrolling(benchmark::State& state) {
    Demo d;
    float y = 0;
    for (auto _ : state) {
        // A steady fling down the 1,000 rows and back.
        y += 37;
        if (y > 90000) y = 0;
        d.view->content->anchoredPosition.y = y;
        d.e.stepManual();
    }
    // Rows that fit: the view's height over the shortest row, plus the one cut at each end.
    const float viewH = d.view->viewBounds().height;
    state.counters["rows_created"] = d.list->createdRowCount();
    state.counters["rows_fit"] = int(viewH / 90) + 2;
}
BENCHMARK(BM_DrawDemoScrolling)->Unit(benchmark::kMillisecond);

void BM_LayoutParagraph(benchmark::State& state) {
    Demo d;
    auto* label = engine::NodePath::findActive("**/Paragraph")->getComponent<engine::ui::Label>();
    const std::string text = label->text;
    int i = 0;
    for (auto _ : state) {
        // A different text each time, so the label lays out again.
        label->setText(text + std::to_string(i++ % 1000));
        benchmark::DoNotOptimize(label->layout().lines.size());
    }
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
