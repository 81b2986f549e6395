#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
class Label;
}  // namespace engine::ui

// The contact form ("contactus"): an optional reply address and a message,
// sent with the device's diagnostics and two usage numbers to the
// spreadsheet web app, then a thank-you view; and a button that writes to
// support by mail with the same diagnostics.
class ContactUsScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Right_ContactUs";
    static inline ContactUsScript* me = nullptr;

    static engine::Node* build(engine::Node* parent);

    // Empties the fields when asked; always hides the alert signs and gives the submit button back.
    void Init(bool empty_input);
    std::string GetEmail() const;
    std::string GetContent() const;
    void Submit();
    void RealSend();
    void SuccessDo();
    bool isSending() const { return isSending_; }

    engine::ui::Button* submitBTN = nullptr;
    engine::Node* submitBTN_GreyGO = nullptr;
    engine::ui::Button* backBTN = nullptr;
    engine::ui::InputField* InputField_email = nullptr;
    engine::ui::InputField* InputField_content = nullptr;
    engine::Node* AlertSign_email = nullptr;
    engine::Node* AlertSign_content = nullptr;
    std::vector<engine::Node*> Array_NormalItems;
    std::vector<engine::Node*> Array_SuccessItems;
    engine::ui::Button* SendEmailButton = nullptr;
    engine::ui::CanvasGroup* CoverCG = nullptr;
    engine::Node* infoNormal = nullptr;
    engine::Node* infoSucess = nullptr;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::string typeName() const override { return "ContactUsScript"; }

private:
    void buildLayout();
    void greyAfterAlert();
    bool isSending_ = false;
};
