// The celebration's frame cost off screen at 414 x 896: confetti and
// fireworks updated and drawn, beside a frame with the celebration built but
// idle; and the blur behind a window: the blur of one frame alone, and whole
// frames drawn with a blurred backdrop (blurred again every frame) and
// without the blur.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ConfettiScript.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace {

struct Scene {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine e{clock};
    Celebration* celebration = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    Scene() {
        engine::Log::setEchoToStderr(false);
        engine::Display::get().open({true, 414, 896, "bench"});
        engine::UiRenderer::install();
        canvas = engine::ui::UiFactory::canvas("Canvas", 0);
        celebration = Celebration::build(canvas->node());
        e.stepManual();
    }
};

// A screen of coloured bands with a box that moves every frame (so the frame
// beneath the window changes), and a half window over it: its blurred
// backdrop over the whole screen and a card.
struct WindowScene : Scene {
    engine::ui::Image* moving = nullptr;
    // `movingInWindow`: the box moves on the window's card instead, over an unchanged blur.
    explicit WindowScene(bool blurred, bool movingInWindow = false) {
        using engine::ui::UiFactory;
        for (int i = 0; i < 8; ++i) {
            engine::ui::Image* band = UiFactory::image(canvas->node(), "Band", engine::Color(0.1f * i, 0.5f, 1 - 0.1f * i), {1242, 336});
            band->rectTransform()->anchoredPosition = {0, -1176 + 336.0f * i};
        }
        auto addMoving = [&](engine::Node* parent) {
            moving = UiFactory::image(parent, "Moving", engine::Color(0.9f, 0.3f, 0.2f), {400, 400});
            moving->cornerRadius = 80;
        };
        if (!movingInWindow) addMoving(canvas->node());
        engine::Node* window = UiFactory::stretched(canvas->node(), "Window");
        UiFactory::image(window, "BlackBG", engine::Color(0, 0, 0, 0.75f))->rectTransform()->stretch();
        auto* backdrop = UiFactory::stretched(window, "BlurBG")->addComponent<engine::ui::BlurredBackdrop>();
        backdrop->captureLevelsUp = 1;
        backdrop->color = engine::Color(1, 1, 1, 0.85f);
        UiFactory::image(window, "Card", engine::Color(0.98f, 0.97f, 0.93f), {1100, 1000})->cornerRadius = 48;
        if (movingInWindow) addMoving(window);
        if (blurred) engine::fx::ScreenBlur::get().start({});
        e.stepManual();
    }
    // Every frame drawn whole, as one with a blurred backdrop is, so the
    // figures differ only by the blur and its drawing.
    void frame(int i) {
        moving->rectTransform()->anchoredPosition.x = float(i % 200);
        engine::Display::get().requestRedraw();
        e.stepManual(1.0 / 60);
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

// The blur of one frame, as the renderer does it for a backdrop: the
// 414 x 896 frame read back from the off-screen renderer, downscaled to
// 103 x 224, blurred by three passes (the settings a window uses),
// stretched back to the screen's size and uploaded to the backdrop's texture.
void BM_BlurOfOneFrame(benchmark::State& state) {
    WindowScene s(false);
    SDL_Renderer* r = engine::Display::get().renderer();
    const int w = engine::Display::get().pixelWidth(), h = engine::Display::get().pixelHeight();
    std::vector<uint32_t> frame(size_t(w) * size_t(h));
    SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    engine::fx::ScreenBlur blur;
    blur.settings = {};
    for (auto _ : state) {
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4);
        blur.blur(frame.data(), w, h, w * 4);
        SDL_UpdateTexture(texture, nullptr, blur.stretched(w, h), w * 4);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_BlurOfOneFrame)->Unit(benchmark::kMillisecond);

// Frames behind a window, the box moving beneath it or on its card.
void windowFrames(benchmark::State& state, bool blurred, bool movingInWindow) {
    WindowScene s(blurred, movingInWindow);
    int i = 0;
    const uint64_t first = engine::fx::ScreenBlur::get().version();
    for (auto _ : state) s.frame(++i);
    if (blurred) state.counters["blurs_per_frame"] = double(engine::fx::ScreenBlur::get().version() - first) / std::max(1, i);
}

// Whole frames (update, draw, the frame beneath the window read back,
// blurred and uploaded, the window drawn over it) ...
void BM_FrameBlurredBehindAWindow(benchmark::State& state) { windowFrames(state, true, false); }
BENCHMARK(BM_FrameBlurredBehindAWindow)->Unit(benchmark::kMillisecond);

// ... the same frames when only the window changes (the blur is kept, and drawn) ...
void BM_FrameOverAnUnchangedBlur(benchmark::State& state) { windowFrames(state, true, true); }
BENCHMARK(BM_FrameOverAnUnchangedBlur)->Unit(benchmark::kMillisecond);

// ... and the same frames with the blur off.
void BM_FrameBehindAWindowUnblurred(benchmark::State& state) { windowFrames(state, false, false); }
BENCHMARK(BM_FrameBehindAWindowUnblurred)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
