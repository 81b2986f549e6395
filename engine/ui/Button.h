#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    void onPointerClick(PointerEvent& e) override;
    // As if tapped (scripts, keyboard); nothing when not interactable.
    void click();
    std::string typeName() const override { return "Button"; }
};

class ToggleGroup;

// An on/off switch. `graphic` (the check mark) is shown only while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_; }
    void onPointerClick(PointerEvent& e) override;
    void onDestroy() override;
    void lateUpdate() override;
    std::string typeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

// At most one toggle of the group is on; with allowSwitchOff none may be.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void notifyToggleOn(Toggle* t, bool notify = true);
    bool anyTogglesOn() const;
    Toggle* firstActiveToggle() const;
    void setAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void onDestroy() override;
    std::string typeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
