#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
class FadeCover;
namespace engine::ui {
class Button;
class Image;
class Label;
class RecyclingList;
class Toggle;
}  // namespace engine::ui
class ToggleScript;

// The word library's shared look: paper pages, chips that switch on and off,
// and the lists of word rows.
namespace WordsUi {

inline const engine::Color kPaper{0.98f, 0.97f, 0.93f};
inline const engine::Color kInk{0.25f, 0.2f, 0.14f};
inline const engine::Color kLeaf{0.30f, 0.62f, 0.36f};
inline const engine::Color kMuted{0.55f, 0.52f, 0.46f};

// The library's button click.
void click();
// Anchors `n` at the top centre of its parent, its top edge `top` units down.
void atTop(engine::Node* n, float top, engine::Vec2 size, float x = 0);
// A label of `size` at the top, `top` down.
engine::ui::Label* topLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                            engine::Color color, float top, engine::Vec2 size, float x = 0);
// A rounded chip that is a toggle: green with white text when on, pale with
// dark text when off (its ToggleScript shows the look).
engine::ui::Toggle* chip(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 size);
// Sets a chip without its change handler, and its look to match.
void setSilently(engine::ui::Toggle* t, bool on);
// A round icon button drawn from an SVG sprite.
engine::ui::Button* iconButton(engine::Node* parent, const std::string& name, const std::string& sprite, float size);
// A scrolling list of word rows (and other templates) filling `parent`
// inset by the margins; rows are `rowWidth` wide.
engine::ui::RecyclingList* wordList(engine::Node* parent, const std::string& name, float rowWidth, float left,
                                    float bottom, float right, float top);
// A picture with a muted line of text under it, for a list with nothing to show;
// the art is `artSize` square at `artY`, the text `textSize` at `textY`.
engine::Node* emptySign(engine::Node* parent, const std::string& name, const std::string& sprite,
                        const std::string& text, float artSize, float artY, engine::Vec2 textSize, float textY);
// A paper-coloured fade cover named `name` over all of `owner` but its top
// `top` units, put away until its first fade.
FadeCover* fadeCover(engine::Node* owner, const std::string& name, float top = 0);

}  // namespace WordsUi
