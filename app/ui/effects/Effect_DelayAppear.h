#pragma once
#include "engine/core/Component.h"

// Hides an object when it starts and shows it again after a delay (unless
// the object is gone by then).
class Effect_DelayAppear : public engine::Component {
public:
    engine::Node* GO = nullptr;
    float time_delay = 3;
    void start() override;
    std::string typeName() const override { return "Effect_DelayAppear"; }
};
