#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

// The fingers on a touch screen, for the orchard's pinch. The engine's input
// carries one pointer; until it carries several, the desktop build reads the
// fingers from SDL's own touch state. Tests install their own.
class OrchardTouches {
public:
    virtual ~OrchardTouches() = default;
    // Screen pixels, y up, in the order the fingers came down.
    virtual std::vector<engine::Vec2> fingers() const;

    static OrchardTouches& get();
    // nullptr restores the SDL reader.
    static void install(std::shared_ptr<OrchardTouches> touches);
};
