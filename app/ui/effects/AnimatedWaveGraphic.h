#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

// A small sound-wave symbol of eight rounded bars whose heights pulse,
// optionally on a rounded background. Its host shows and plays it while
// the sound its button stands for plays, and hides and pauses it otherwise.
// The mesh is in the node's local space; the renderer multiplies its
// vertex colours by the graphic's colour.
class AnimatedWaveGraphic : public engine::ui::MeshGraphic {
public:
    bool drawBackground = true;
    engine::Color backgroundColor{99 / 255.0f, 99 / 255.0f, 99 / 255.0f, 1};
    engine::Color barColor = engine::Color::white();
    float backgroundCornerRadius = 6;
    engine::Vec2 waveformSize{32, 20};
    bool playOnEnable = true;
    bool useUnscaledTime = true;
    float speed = 1;
    float minimumScale = 0.65f;
    float maximumScale = 1.2f;

    static constexpr float SvgWidth = 32;
    static constexpr float SvgHeight = 20;
    static constexpr int Bars = 8;
    static constexpr std::array<float, Bars> BarX{0, 4, 8, 12, 16, 20, 24, 28};
    static constexpr std::array<float, Bars> BarHeights{5, 12.5f, 7.5f, 2.5f, 7.5f, 17.5f, 12.5f, 5};
    static constexpr std::array<float, Bars> Durations{0.7f, 0.62f, 0.78f, 0.56f, 0.68f, 0.82f, 0.74f, 0.6f};
    static constexpr std::array<float, Bars> InitialScales{0.894969f, 0.757222f, 0.700173f, 0.77472f,
                                                           0.996451f, 1.17426f,  1.17799f,  0.954928f};

    AnimatedWaveGraphic() { raycastTarget = false; }
    bool IsPlaying() const { return isPlaying_; }
    void Play() { isPlaying_ = true; }
    void Pause() { isPlaying_ = false; }
    void Restart();
    void SetWaveformVisible(bool visible);
    bool waveformVisible() const { return isWaveformVisible_; }
    float elapsedTime() const { return elapsedTime_; }

    // The scale of bar `i` at `t` seconds of animation.
    float barScale(int i, float t) const;
    // Builds the mesh for the rectangle and state as they are now.
    void rebuild();
    // A rounded rectangle as a fan round its centre: 4 (n + 1) + 1 vertices.
    void AddRoundedRect(float x, float y, float w, float h, float rx, float ry, engine::Color color, int n);

    void onEnable() override;
    void update() override;
    std::string typeName() const override { return "AnimatedWaveGraphic"; }

private:
    bool isPlaying_ = false;
    bool isWaveformVisible_ = true;
    float elapsedTime_ = 0;
};
