#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The level indicator: one step per level 1 to 7 joined by lines, reached
// steps coloured, with an optional sign on the next step to do.
class FieldProgressScript : public engine::Component {
public:
    static FieldProgressScript* create(engine::Node* parent, float width);

    void SetStatus(int num, bool isAnimation, bool hasActiveSign);
    bool stepDone(int index) const;
    int signStep() const { return signStep_; }

    std::string typeName() const override { return "FieldProgressScript"; }

private:
    std::array<engine::ui::Image*, 7> steps_{};
    std::array<engine::ui::Image*, 6> lines_{};
    engine::ui::Image* sign_ = nullptr;
    int signStep_ = -1;
};
