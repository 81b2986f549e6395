#pragma once
#include <functional>
#include <string>

#include "app/cloud/LoginDialog.h"
#include "app/cloud/ResendCountdown.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "app/core/RunState.h"

namespace engine {
class Node;
namespace ui {
class Button;
class InputField;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine
class HalfWindowScript;

// The e-mail login dialog: the address page, the six-digit code page with
// its resend countdown, the two confirmations before an account's data
// replaces the local data, and the reload page. The login flow decides which
// page follows; this dialog collects the input and switches pages.
class Half_Login_Email : public engine::Component, public LoginDialog {
public:
    static constexpr const char* kAsset = "Half_Login_Email";
    // The page to open with: 0 the address page, 1 the first confirmation.
    static int& halfType() { return runState<Ask>().halfType; }
    // Opens the dialog on the hub on page 0 (address) or 1 (first confirmation).
    static void Open(int page);
    static constexpr float kWidth = 1200;

    HalfWindowScript* window = nullptr;
    engine::ui::RectTransform* container = nullptr;
    engine::Node *emailPage = nullptr, *codePage = nullptr, *surePage = nullptr, *doublePage = nullptr,
                 *reloadPage = nullptr;
    engine::ui::InputField *emailInput = nullptr, *codeInput = nullptr;
    engine::Node *emailAlert = nullptr, *codeAlert = nullptr, *goFail = nullptr, *underline = nullptr;
    engine::ui::Label *codeSentTo = nullptr, *countDown = nullptr, *resendText = nullptr, *sureEmail = nullptr,
                      *sureText = nullptr, *doubleText = nullptr;
    engine::ui::Button *next = nullptr, *previous = nullptr, *verify = nullptr, *resend = nullptr, *sureYes = nullptr,
                       *sureNo = nullptr, *doubleYes = nullptr, *doubleNo = nullptr, *reloadButton = nullptr;
    ResendCountdown countdown;

    static engine::Node* build(engine::Node* parent, const std::string& key);

    void Show_EmailLogin();
    void Show_SureToDownload() override;
    void Show_DoubleCheck();
    void Show_Reload() override { Show_Reload({}); }
    void Show_Reload(std::function<void()> completed);
    void Close() override;

    void ResetCountDownTimer();
    void SetResendInteractable(bool on);
    void ShowOrHideGO_Fail(bool on);
    void ApplyOnboardingLoadPrompt();
    void ReloadAfterLogin();

    void Next();
    void Previous();
    void Resend();
    void Verify();
    void Decline();

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "Half_Login_Email"; }

private:
    struct Ask : engine::Service {
        int halfType = 0;
    };
    void showOnly(engine::Node* page);
    void setSize(float h);
    engine::Tween resize(float h, float seconds);
    // Only the card's own resize is stopped: the window's fade and scale run
    // on the same panel, and its input block is given back when they end.
    engine::Tween sizeTween_;
    void slide(engine::Node* page, float x, float seconds);
    void wire();
    std::function<void()> reloadCompleted_;
    engine::Color resendColor_;
    int lastShown_ = -1;
    bool awaitingReply_ = false;  // a request that raised the busy overlay
};
