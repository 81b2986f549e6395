#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Label;
}

// The streak badge on the home screen's profile button: the current
// check-in streak, bright once today is checked in.
class ProfileBtnCount : public engine::Component {
public:
    static inline engine::Handle<ProfileBtnCount> me;
    static inline const engine::Color checkedInColor{0.41568628f, 0.9764706f, 1, 1};
    static inline const engine::Color notCheckedInColor{0.17254902f, 0.4627451f, 0.53333336f, 1};

    engine::ui::Label* count = nullptr;  // found among the children when not set

    // Puts the badge on the profile button (once).
    static ProfileBtnCount* attach(engine::Node* profileButton);

    void Refresh();
    static void RefreshCount();

    void onEnable() override;
    void start() override;
    void onDisable() override;
    std::string typeName() const override { return "ProfileBtnCount"; }
};
