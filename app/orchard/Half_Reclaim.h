#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}
class HalfWindowScript;
class Turtle2D;

// The first-sowing reward: 500 fruit for the first plot sown in an orchard
// without stored plots. Stored when Get is tapped; offered again at every
// start until then.
class Half_Reclaim : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Reclaim";
    static engine::Node* build(engine::Node* parent, const std::string& key);

    void GetFruit();
    // The mascot.
    Turtle2D* T2D = nullptr;
    engine::ui::Button* getButton() const { return get_; }
    engine::ui::Button* closeButton() const { return close_; }
    engine::Node* sceneryPictures() const { return sceneBG_; }

    void start() override;
    std::string typeName() const override { return "Half_Reclaim"; }

private:
    HalfWindowScript* window_ = nullptr;
    engine::Node* box_ = nullptr;
    // One picture per scenery; the orchard's own is shown when the dialog starts.
    engine::Node* sceneBG_ = nullptr;
    engine::ui::Button* get_ = nullptr;
    engine::ui::Button* close_ = nullptr;
};
