/*
 * Implements clickable buttons, on/off toggles and the groups that keep toggles exclusive. A click
 * passes the active and interactable test before it reaches listeners. A toggle's changes go
 * through set(), which asks the group whether it may go off and tells it when it went on; the
 * group then switches the others off by writing their state directly.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine::ui {

void Button::onPointerClick(PointerEvent&) { click(); }

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    // The last one on stays on unless the group lets all be off.
    if (!on && group_ && !group_->allowSwitchOff) {
        // The count includes this toggle, still on here, so 1 means it is the last and the request
        // is dropped without an event.
        int onCount = 0;
        for (Toggle* t : group_->toggles()) onCount += t->isOn_;
        if (onCount <= 1) return;
    }
    // The state changes before anyone is told, so listeners of the toggles being switched off
    // already see this one on.
    isOn_ = on;
    if (on && group_) group_->notifyToggleOn(this, notify);
    if (graphic) graphic->setEnabled(on);
    if (notify) onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    if (graphic && graphic->alive()) graphic->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (group_ == g) return;
    // Also drops handles whose toggle has died.
    if (group_) std::erase_if(group_->toggles_, [this](const Handle<Toggle>& h) { return !h || h.get() == this; });
    group_ = g;
    if (g) {
        g->toggles_.push_back(this);
        // Joining while on switches the others off without notifying their listeners.
        if (isOn_) g->notifyToggleOn(this, false);
    }
}

void Toggle::onDestroy() { setGroup(nullptr); }

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.get()) out.push_back(t);
    return out;
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn_) {
            t->isOn_ = false;
            if (t->graphic) t->graphic->setEnabled(false);
            if (notify) t->onValueChanged.invoke(false);
        }
}

bool ToggleGroup::anyTogglesOn() const { return firstActiveToggle() != nullptr; }

Toggle* ToggleGroup::firstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn_) return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    for (Toggle* t : toggles())
        if (t->isOn_) {
            // Written directly because set() would refuse to turn off the last one when
            // allowSwitchOff is false.
            t->isOn_ = false;
            if (t->graphic) t->graphic->setEnabled(false);
            if (notify) t->onValueChanged.invoke(false);
        }
}

void ToggleGroup::onDestroy() {
    for (Toggle* t : toggles()) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine::ui
