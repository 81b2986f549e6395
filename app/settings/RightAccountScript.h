#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class TermLabels;

// The account panel ("account"): the account's e-mail and provider, a
// logout behind an inline yes/no, and the account's deletion behind the
// confirmation page. After either it shows only its feedback. While it is
// open the orchard's upload tick is paused, so that nothing is uploaded for
// an account that is being logged out or deleted.
class RightAccountScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Right_Account";
    static inline engine::Handle<RightAccountScript> me;

    // The feedback kinds: the learner logged out, the cloud deleted the
    // account, the cloud refused the deletion.
    enum Feedback { LoggedOut = 0, Deleted = 1, CantDelete = 2 };

    engine::ui::Label* Info_Text = nullptr;
    engine::ui::Button* Button_Logout = nullptr;
    engine::ui::Button* Button_Logout_Yes = nullptr;
    engine::ui::Button* Button_Logout_No = nullptr;
    engine::ui::Button* Button_Delete = nullptr;
    engine::Node* GO_Email = nullptr;
    engine::Node* GO_Delete = nullptr;
    engine::Node* GO_SureToLogout = nullptr;
    engine::ui::Label* Email_Text = nullptr;
    // One per login type: e-mail, Google, Apple.
    std::array<engine::Node*, 3> Status_Icons{};
    engine::Node* GO_FeedBack = nullptr;
    engine::ui::Label* Text_FeedBack = nullptr;

    static engine::Node* build(engine::Node* parent);
    // Logs out with the kind's status (0, 0, -1) when still logged in, shows
    // the kind's feedback and redraws the settings page's login block.
    void SetInfoAndRefreshUI(int type);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "RightAccountScript"; }

private:
    TermLabels* terms_ = nullptr;
    bool paused_ = false;
};
