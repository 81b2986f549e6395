#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
class Toggle;
}  // namespace engine::ui
class HalfWindowScript;

// The login reminder ("info_loginreminder"): invites a learner who is not
// logged in to log in so that the orchard is backed up, with a switch never
// to be reminded again. Each close stores the day; the switch stores the day
// that never comes.
class Half_Info_LoginReminder : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Info_LoginReminder";
    static constexpr int kNever = 22221212;  // later than any real day id

    engine::ui::Toggle* NotShowToggle = nullptr;
    engine::ui::Button* QuitButton = nullptr;
    engine::ui::Label* descriptionText = nullptr;
    engine::ui::Label* toggleText = nullptr;
    HalfWindowScript* halfWindowScript = nullptr;

    static engine::Node* build(engine::Node* parent);
    // The date the close stores: today's id, or never with the switch on.
    static int ReminderDateOnClose(int todayId, bool neverAgain) { return neverAgain ? kNever : todayId; }
    // The close stored as one store act.
    static void StoreClose(bool neverAgain);

    void start() override;
    std::string typeName() const override { return "Half_Info_LoginReminder"; }
};
