#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// The profile page's colours and the few shapes its sections share.
namespace ProfileLook {
inline const engine::Color kPaper{0.98f, 0.97f, 0.93f};
inline const engine::Color kCard{1, 1, 1};
inline const engine::Color kInk{0.17f, 0.20f, 0.18f};
inline const engine::Color kMuted{0.47f, 0.50f, 0.47f};
inline const engine::Color kLeaf{0.30f, 0.62f, 0.36f};
inline const engine::Color kWater{0.31f, 0.66f, 0.90f};
inline const engine::Color kRain{0.99607843f, 0.49411765f, 0.39607844f};

// A label across its parent's width, `top` units below its top edge.
engine::ui::Label* line(engine::Node* parent, const char* name, float size, float top, float height, engine::Color color);
// A white card across the page, `top` units below its parent's top edge.
engine::ui::Image* card(engine::Node* parent, const char* name, float top, float height);
// Places `n` by its top-left corner, `x` right and `y` down from its parent's top-left.
void placeTopLeft(engine::Node* n, float x, float y, engine::Vec2 size);
}  // namespace ProfileLook
