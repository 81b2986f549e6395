#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

// A bottom bubble other than the orchard's sheet: it rises from the bottom
// edge when activated, dims what is behind it, and slides away on Close.
// Input is blocked while it moves.
class BottomBubble : public engine::Component {
public:
    engine::ui::CanvasGroup* blackCG = nullptr;
    std::vector<engine::ui::Button*> CloseButtons;
    engine::ui::RectTransform* WindowRectTrans = nullptr;

    // An empty bubble of `height` (inactive) under `parent`, with a drag handle.
    static BottomBubble* build(engine::Node* parent, const std::string& name, float height);
    // Runs `callBackAction` once the bubble is gone and the blockers are off.
    void Close(std::function<void()> callBackAction = {});
    bool closing() const { return closing_; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "BottomBubble"; }

private:
    void block(bool on);
    float height() const;
    bool closing_ = false;
    bool moving_ = false;  // holds one count of the hub's blocker
};
