#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

// The fingers on a touch screen, for the orchard's pinch: the engine input's
// touches. Tests may install their own.
class OrchardTouches {
public:
    virtual ~OrchardTouches() = default;
    // Screen pixels, y up, in the order the fingers came down.
    virtual std::vector<engine::Vec2> fingers() const;

    static OrchardTouches& get();
    // nullptr restores the engine input's reader.
    static void install(std::shared_ptr<OrchardTouches> touches);
};
