#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// The decoration mode's bar: its Done button shows whenever the bar is
// enabled; a tap hides it and asks the hub for the edit half ("edit"). No
// such half is registered, so the request opens nothing.
class WindowDecoScript : public engine::Component {
public:
    static constexpr const char* kEditHalf = "edit";
    engine::ui::Button* DoneButton = nullptr;

    void OnDone();

    void start() override;
    void onEnable() override;
    std::string typeName() const override { return "WindowDecoScript"; }
};
