#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// The settings pages' look: the profile page's paper and leaf colours, and
// the few pieces every page of the subsystem draws the same way.
namespace SettingsLook {
inline constexpr engine::Color kPaper{0.98f, 0.97f, 0.93f};
inline constexpr engine::Color kCard{1, 1, 1};
inline constexpr engine::Color kInk{0.17f, 0.20f, 0.18f};
inline constexpr engine::Color kMuted{0.47f, 0.50f, 0.47f};
inline constexpr engine::Color kLeaf{0.30f, 0.62f, 0.36f};
inline constexpr engine::Color kLeafPale{0.86f, 0.93f, 0.84f};
inline constexpr engine::Color kWarn{0.80f, 0.30f, 0.24f};
inline constexpr float kBarHeight = 300;

// A label filling its parent, centred both ways.
engine::ui::Label* centredLine(engine::Node* parent, const char* name, float size, engine::Color color);
// A label across its parent's width, `top` units below its top edge.
engine::ui::Label* line(engine::Node* parent, const char* name, float size, float top, float height,
                        engine::Color color);
// A white rounded card across its parent, `top` units below its top edge.
engine::ui::Image* card(engine::Node* parent, const char* name, float top, float height);
// The back arrow drawn over a button.
void backArrow(engine::Node* button);
// A picture of the subsystem's art ("settings/NAME") centred in `parent`.
engine::ui::Image* picture(engine::Node* parent, const char* name, const char* sprite, engine::Vec2 size,
                           engine::Vec2 at);
}  // namespace SettingsLook
