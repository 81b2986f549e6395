#pragma once
#include <string>

#include "app/core/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Label;
class RectTransform;
}  // namespace engine::ui
class HalfWindowScript;

// The orchard reset's dialog ("reset"), in three steps: it asks (5), has
// the learner type the confirmation word over the orchard's counts (6) and
// says it is done (7). While the learner types, the window keeps the field
// above an on-screen keyboard.
class Half_Reset : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Reset";
    static constexpr int kAsk = 5, kConfirm = 6, kDone = 7;
    static constexpr float kDoneDelay = 0.5f;
    // The step the dialog opens on.
    static int& type() { return runState<Step>().type; }

    engine::Node* ResetContainer = nullptr;
    engine::Node* DefaultContainer = nullptr;
    engine::Node* TitleOnlyContainer = nullptr;
    engine::Node* HorizontalBtnGroup = nullptr;
    engine::ui::Button* Yes_Button_Horizontal = nullptr;
    engine::ui::Button* No_Button_Horizontal = nullptr;
    engine::ui::Label* Yes_Text = nullptr;
    engine::ui::Label* No_Text = nullptr;
    engine::ui::Button* Single_Button = nullptr;
    engine::ui::Label* SingleButtonText = nullptr;
    engine::ui::Label* ResetTitle = nullptr;
    engine::ui::Label* TitleText = nullptr;
    engine::ui::Label* DescriptionText = nullptr;
    engine::ui::Label* ResetCheckText = nullptr;
    engine::ui::Label* TitleOnlyTitle = nullptr;
    engine::ui::InputField* ResetConfirmationInputField = nullptr;
    engine::ui::Image* ResetConfirmationInputBorder = nullptr;
    HalfWindowScript* halfWindow = nullptr;
    // The part that moves above the keyboard.
    engine::ui::RectTransform* windowRect = nullptr;
    engine::Color borderDefaultColor;
    static inline const engine::Color kWrongColor{1, 0, 0.29803923f, 1};
    int shownType = 0;
    bool resetConfirmationActive = false;

    static engine::Node* build(engine::Node* parent, const std::string& key);
    void SetUp(int t);
    void ResetAllBtns();
    // The typed word checked: the reset and, a moment later, the last step;
    // or the border in red.
    void Confirm();

    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    std::string typeName() const override { return "Half_Reset"; }

private:
    struct Step : engine::Service {
        int type = 0;
    };
    void backToRest();
    void keepAboveKeyboard();
    void showButtons(const char* yes, const char* no);
    engine::Vec2 restPosition_{};
    bool hasRestPosition_ = false;
    bool busy_ = false;
};
