#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

// The turtle's figure inside its game window: its portrait, moved by the
// game's triggers ("Stand", "Jump", "Rest1", "Idle1") and showing its mood
// ("smile", "sad").
class ActivityTurtle : public engine::Component {
public:
    // A portrait of `petId` at `size` under `parent`.
    static ActivityTurtle* create(engine::Node* parent, int petId, float size);
    void setPet(int petId);

    void PlayAnim(const std::string& trigger);
    void ShowEyes(const std::string& name);
    const std::string& lastTrigger() const { return trigger_; }
    const std::string& eyes() const { return eyes_; }

    void awake() override;
    std::string typeName() const override { return "ActivityTurtle"; }

private:
    engine::ui::Image* image_ = nullptr;
    engine::Node* figure_ = nullptr;
    std::string trigger_;
    std::string eyes_ = "smile";
};
