#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

// The app's one tooltip bubble: opens at an anchor with a short text by type
// (a warning, days a dry plot has waited, days since a review), lives 2 s and
// closes at the next tap anywhere, except while the hub blocks input.
class AlertInfoScript : public engine::Component {
public:
    bool isOpen = false;
    engine::Node* Trans_bubble = nullptr;
    engine::ui::CanvasGroup* CG_AlertInfoParent = nullptr;
    engine::ui::Image* Image_bg = nullptr;
    engine::ui::Image* Image_triangle = nullptr;
    engine::ui::Label* Text_info = nullptr;
    engine::Color AlertInfoYellowColor{1.0f, 0.84f, 0.35f};
    engine::Color AlertInfoBlueColor{0.45f, 0.74f, 0.95f};

    // Builds the tooltip (inactive) under `parent`.
    static AlertInfoScript* build(engine::Node* parent);
    void Open(engine::Node* anchor, int infoType, int infoData);
    void Close(float delay);

    void update() override;
    std::string typeName() const override { return "AlertInfoScript"; }

private:
    // Sets the anchored position, so the layout keeps the bubble over `anchor`.
    void placeOver(engine::Node* anchor);
};

// A small warning sign that opens the tooltip over itself.
class AlertSignScript : public engine::Component {
public:
    void start() override;
    std::string typeName() const override { return "AlertSignScript"; }
};
