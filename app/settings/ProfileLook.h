#pragma once
#include "app/settings/SettingsLook.h"

// The profile page's look: the subsystem's colours, its own two, and its
// cards and lines set a little further in than the settings page's.
namespace ProfileLook {
using SettingsLook::kCard;
using SettingsLook::kInk;
using SettingsLook::kLeaf;
using SettingsLook::kMuted;
using SettingsLook::kPaper;
inline constexpr engine::Color kWater{0.31f, 0.66f, 0.90f};
inline constexpr engine::Color kRain{0.99607843f, 0.49411765f, 0.39607844f};

inline engine::ui::Label* line(engine::Node* parent, const char* name, float size, float top, float height,
                               engine::Color color) {
    return SettingsLook::line(parent, name, size, top, height, color, 80);
}
inline engine::ui::Image* card(engine::Node* parent, const char* name, float top, float height) {
    return SettingsLook::card(parent, name, top, height, 70, 40);
}
// Places `n` by its top-left corner, `x` right and `y` down from its parent's top-left.
void placeTopLeft(engine::Node* n, float x, float y, engine::Vec2 size);
}  // namespace ProfileLook
