#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

// A hint arrow that goes at the first tap: while the hub's input is not
// held, the first pointer down fades it out in 0.1 s and removes it.
class hintArrowScript : public engine::Component {
public:
    engine::ui::CanvasGroup* CG = nullptr;
    void update() override;
    std::string typeName() const override { return "hintArrowScript"; }

private:
    bool going_ = false;
};
