/*
 * Averages the frame rate over windows of unscaled time, so the game's time scale does not alter
 * the readout.
 */
#include "app/ui/effects/ShowFPS.h"

#include <cstdio>

#include "engine/core/Engine.h"

void ShowFPS::start() {
    lastInterval = engine::Engine::current().time().unscaledTime;
    frames = 0;
}

void ShowFPS::update() {
    ++frames;
    const double now = engine::Engine::current().time().unscaledTime;
    if (now < lastInterval + updateInterval) return;
    // Divides by the time that really passed, not by `updateInterval`: 16 frames in 0.512 s give
    // 31.25.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %g", static_cast<double>(fps));
    label->setText(text);
}
