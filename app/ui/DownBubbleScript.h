#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

// The orchard's bottom sheet for a plot or a turtle: slides up when activated,
// dims what is behind it, and slides away on Close.
class DownBubbleScript : public engine::Component {
public:
    engine::ui::Event<> OnClose;
    engine::ui::RectTransform* WindowRectTrans = nullptr;
    engine::ui::CanvasGroup* blackCG = nullptr;
    std::vector<engine::ui::Button*> CloseButtons;
    engine::ui::CanvasGroup* TurtleDetailCG = nullptr;
    engine::ui::RectTransform* TurtleDetailRectTrans = nullptr;

    // Builds an empty sheet (inactive) under `parent`, with its drag handle.
    static DownBubbleScript* build(engine::Node* parent);
    void Close(std::function<void()> callBackAction = {});
    void OpenTurtleDetailInfo();
    void CloseTurtleDetailInfo();
    bool closing() const { return closing_; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "DownBubbleScript"; }

private:
    bool closing_ = false;
    bool moving_ = false;  // holds one count of the hub's blocker
};

// The sheet's handle: drag it down past the threshold, or tap it, to close.
class DragBottomModalScript : public engine::Component,
                              public engine::ui::BeginDragHandler,
                              public engine::ui::DragHandler,
                              public engine::ui::EndDragHandler,
                              public engine::ui::PointerClickHandler {
public:
    engine::ui::RectTransform* WindowTrans = nullptr;
    // Asks for the close; the hub's sheet by default.
    std::function<void()> closeAction;

    void DoClose();
    void onEnable() override { isClose_ = false; }
    void onBeginDrag(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;
    void onEndDrag(engine::ui::PointerEvent& e) override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "DragBottomModalScript"; }

private:
    float travel(const engine::ui::PointerEvent& e) const;
    bool isClose_ = false;
    float start_posY_ = 0;
};
