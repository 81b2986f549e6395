#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui

// A tab strip: one page per tab, a sliding indicator under the open tab and a
// short cover that hides the page swap.
class SwitchController : public engine::Component {
public:
    engine::ui::RectTransform* indicator_RectTrans = nullptr;
    std::vector<engine::ui::Button*> buttons;
    std::vector<engine::ui::Label*> buttonTexts;
    std::vector<engine::ui::Image*> buttonIcons;
    engine::ui::RectTransform* theRect = nullptr;
    std::vector<engine::Node*> ContentGOs;
    engine::Color theColor{0.30f, 0.62f, 0.36f};
    engine::Color originalColor = engine::Color::white();
    int OpenPage = 0;
    engine::ui::CanvasGroup* SwitchCoverCG = nullptr;

    void closeAllAndOpen(int which);
    void RefreshUI();
    void select(int which);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "SwitchController"; }
};
