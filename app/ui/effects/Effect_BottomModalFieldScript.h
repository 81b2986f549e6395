#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

// A bottom sheet's content fades in just after the sheet starts to rise,
// each time it is shown.
class Effect_BottomModalFieldScript : public engine::Component {
public:
    engine::ui::CanvasGroup* CG = nullptr;
    void onEnable() override;
    std::string typeName() const override { return "Effect_BottomModalFieldScript"; }
};
