#pragma once
#include "engine/core/Handle.h"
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
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.get(); }
    void onPointerClick(PointerEvent& e) override;
    void onDestroy() override;
    void lateUpdate() override;
    std::string typeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

// At most one toggle of the group is on; with allowSwitchOff none may be.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void notifyToggleOn(Toggle* t, bool notify = true);
    bool anyTogglesOn() const;
    Toggle* firstActiveToggle() const;
    void setAllTogglesOff(bool notify = true);
    // The group's live toggles, in the order they joined.
    std::vector<Toggle*> toggles() const;
    void onDestroy() override;
    std::string typeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    // Handles: a toggle destroyed before it ever woke never says goodbye.
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
