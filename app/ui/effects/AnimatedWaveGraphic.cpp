/*
 * Draws a row of pulsing rounded bars, and an optional background, as one triangle mesh. While
 * playing, each frame adds to a shared animation clock and the whole mesh is rebuilt from it; bar
 * heights depend only on that clock, so pausing freezes the shape and resetting the clock returns
 * every bar to its initial scale.
 */
#include "app/ui/effects/AnimatedWaveGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

void AnimatedWaveGraphic::Restart() {
    isPlaying_ = true;
    elapsedTime_ = 0;
    rebuild();
}

void AnimatedWaveGraphic::SetWaveformVisible(bool visible) {
    if (visible == isWaveformVisible_) return;
    isWaveformVisible_ = visible;
    rebuild();
}

void AnimatedWaveGraphic::onEnable() {
    elapsedTime_ = 0;
    isPlaying_ = playOnEnable;
    rebuild();
}

void AnimatedWaveGraphic::update() {
    if (!isPlaying_ || speed <= 0) return;
    const auto& time = engine::Engine::current().time();
    elapsedTime_ += float(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    rebuild();
}

float AnimatedWaveGraphic::barScale(int i, float t) const {
    // The floor keeps the division below finite when the two scales are equal or reversed.
    const float range = std::max(maximumScale - minimumScale, 0.0001f);
    // Each bar starts at its initial scale, on the rising half of its wave.
    const float phase = std::asin(2 * std::clamp((InitialScales[size_t(i)] - minimumScale) / range, 0.0f, 1.0f) - 1);
    // At t = 0 the sine undoes the arcsine, so the bar has its initial scale. For bar 0, (0.894969
    // - 0.65) / 0.55 is about 0.445, and 0.65 + 0.55 * 0.445 gives 0.895 again. At speed 1 its
    // wave repeats every 0.7 s.
    const float v = std::sin(phase + t * speed * 2 * engine::kPi / Durations[size_t(i)]);
    return minimumScale + range * std::clamp(0.5f + 0.5f * v, 0.0f, 1.0f);
}

void AnimatedWaveGraphic::AddRoundedRect(float x, float y, float w, float h, float rx, float ry, engine::Color color, int n) {
    const int centre = int(vertices.size());
    vertices.push_back({{x + w / 2, y + h / 2}, color});
    rx = std::clamp(rx, 0.0f, w / 2);
    ry = std::clamp(ry, 0.0f, h / 2);
    n = std::max(n, 1);
    // The corner arcs follow one another round the outline, each starting at the angle where the
    // one before ended, so consecutive vertices are always neighbours on the edge.
    const struct {
        float cx, cy, from;
    } arcs[4] = {{x + w - rx, y + ry, -90}, {x + w - rx, y + h - ry, 0}, {x + rx, y + h - ry, 90}, {x + rx, y + ry, 180}};
    for (const auto& a : arcs)
        for (int k = 0; k <= n; ++k) {
            const float deg = a.from + 90.0f * float(k) / float(n);
            const float rad = deg * engine::kPi / 180;
            vertices.push_back({{a.cx + std::cos(rad) * rx, a.cy + std::sin(rad) * ry}, color});
        }
    // With n = 4 there are 20 outline points and 20 triangles; the modulo joins the last point
    // back to the first.
    const int p = 4 * (n + 1);
    for (int k = 0; k < p; ++k) addTriangle(centre, centre + 1 + k, centre + 1 + (k + 1) % p);
}

void AnimatedWaveGraphic::rebuild() {
    clear();
    auto* rt = rectTransform();
    if (!rt) return;
    const engine::ui::Rect r = rt->rect();
    // The renderer multiplies by `color`: vertices carry only their own colours.
    if (drawBackground && backgroundColor.a * color.a > 0)
        AddRoundedRect(r.x, r.y, r.width, r.height, backgroundCornerRadius, backgroundCornerRadius, backgroundColor, 6);
    if (!isWaveformVisible_) return;
    const float w = std::clamp(waveformSize.x, 0.0f, r.width), h = std::clamp(waveformSize.y, 0.0f, r.height);
    if (w <= 0 || h <= 0 || barColor.a * color.a <= 0) return;
    // Scales from the 32 x 20 design space to the clamped waveform size: a width of 64 makes ux 2
    // and each bar 4 wide.
    const float ux = w / SvgWidth, uy = h / SvgHeight;
    const float left = r.x + r.width / 2 - w / 2, middle = r.y + r.height / 2;
    for (int i = 0; i < Bars; ++i) {
        const float s = barScale(i, elapsedTime_);
        const float bh = s * uy * BarHeights[size_t(i)];
        AddRoundedRect(left + ux * BarX[size_t(i)], middle - bh / 2, 2 * ux, bh, ux, 0.625f * uy * s, barColor, 4);
    }
}
