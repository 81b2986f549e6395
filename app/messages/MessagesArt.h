#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
}

// The messages' pictures (assets/sprites/messages), placed at the top centre
// of a card.
namespace MessagesArt {
// A sprout in a pot under two stars: something new has grown.
engine::Node* newsSprout(engine::Node* card, engine::Vec2 at);
// A leaf at the start of a news line.
engine::Node* bullet(engine::Node* row, engine::Vec2 at);
// A cloud holding the orchard's leaf in a shield: a backed-up orchard.
engine::Node* cloudShield(engine::Node* card, engine::Vec2 at);
}  // namespace MessagesArt
