/*
 * Ties the screen blur to this component's enabled time: enabling starts it, each late update
 * passes on changed settings, and disabling stops it.
 */
#include "app/ui/effects/UIBlurCapture.h"

#include "engine/fx/ScreenBlur.h"

namespace {
engine::fx::BlurSettings settingsOf(const UIBlurCapture& c) { return {c.downsample, c.iterations, c.spread}; }
}  // namespace

void UIBlurCapture::onEnable() { engine::fx::ScreenBlur::get().start(settingsOf(*this)); }

void UIBlurCapture::lateUpdate() {
    // Settings changed at run time apply from the next frame drawn.
    engine::fx::ScreenBlur& blur = engine::fx::ScreenBlur::get();
    if (!(blur.settings == settingsOf(*this))) blur.settings = settingsOf(*this);
}

void UIBlurCapture::onDisable() {
    // There may be no current engine or no blur service by now; then there is nothing to stop.
    if (auto* e = engine::Engine::currentOrNull())
        if (auto* blur = e->findService<engine::fx::ScreenBlur>()) blur->stop();
}
