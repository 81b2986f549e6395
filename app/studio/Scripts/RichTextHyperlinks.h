#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Label;
}

// Makes the links of a rich-text label on the same node clickable: colours
// the link under the pointer, the one pressed and those already used, and
// hands the id of a clicked link to the one process-wide handler.
class RichTextHyperlinks : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
public:
    // One handler for every label. Compared by identity, so code that swaps
    // it can tell whether its own is still installed.
    struct UrlClickHandler {
        std::function<void(const std::string& id)> fn;
    };
    static std::shared_ptr<UrlClickHandler> OnUrlClick;
    // The handler installed when none is: opens the id as an address.
    static std::shared_ptr<UrlClickHandler> DefaultHandler();
    static std::shared_ptr<UrlClickHandler> MakeHandler(std::function<void(const std::string& id)> fn);

    engine::Color defaultColor = rgba(0, 89, 255, 255);
    engine::Color hoveredColor = rgba(0, 89, 255, 255);
    engine::Color pressedColor = rgba(0, 0, 183, 255);
    engine::Color usedColor = rgba(255, 0, 255, 255);
    engine::Color usedHoveredColor = rgba(253, 94, 253, 255);
    engine::Color usedPressedColor = rgba(207, 0, 207, 255);

    void OnPointerDown(engine::ui::PointerEvent& e);
    void OnPointerUp(engine::ui::PointerEvent& e);
    void onPointerDown(engine::ui::PointerEvent& e) override { OnPointerDown(e); }
    void onPointerUp(engine::ui::PointerEvent& e) override { OnPointerUp(e); }

    void awake() override;
    void lateUpdate() override;
    std::string typeName() const override { return "RichTextHyperlinks"; }

    int hoveredLink() const { return hoveredLinkIndex; }
    int pressedLink() const { return pressedLinkIndex; }
    bool isUsed(int link) const;

    static constexpr engine::Color rgba(int r, int g, int b, int a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

private:
    using Saved = std::vector<std::array<engine::Color, 4>>;
    engine::ui::Label* label();
    int GetLinkIndex();
    Saved SetLinkColor(int linkIndex, engine::Color color);
    void ResetLinkColor(int linkIndex, const Saved& saved);
    engine::Color hoverColorFor(int link) const;

    Saved startColors;
    engine::Handle<engine::ui::Label> label_;  // looked up once; empty again if the label goes
    std::map<int, bool> usedLinks;
    int hoveredLinkIndex = -1;
    int pressedLinkIndex = -1;
};
