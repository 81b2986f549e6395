#pragma once
#include <array>
#include <vector>

#include "app/settings/AutoPlayOptions.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
class Toggle;
}  // namespace engine::ui
class HalfWindowScript;

// The auto-play options half ("setting_autoplay"): a switch per option and
// Save. Changes wait in a pending copy and reach the stored settings only
// through Save; any other way out leaves them as they were.
class Half_Setting_AutoPlay : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Setting_AutoPlay";

    std::array<engine::ui::Toggle*, AutoPlayOptions::kCount> toggles{};
    std::vector<engine::ui::Label*> labels;
    engine::ui::Button* btn_Save = nullptr;
    HalfWindowScript* window = nullptr;
    // The pending copy, filled from the stored settings every time the half starts.
    AutoPlayOptions::Values CachedChanges{};

    static engine::Node* build(engine::Node* parent);

    // True when none of the four play switches is on any more.
    bool CheckLastToggleOn() const;
    void Save();

    void start() override;
    std::string typeName() const override { return "Half_Setting_AutoPlay"; }

private:
    void changed(int option, bool on);
};
