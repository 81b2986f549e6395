/*
 * Keeps two sets of buttons over projected world objects and fades two canvas groups in. start()
 * wires the clicks and places the buttons once, then update() places them again on each call, both
 * through place(). A click on any of them ends in OnObjectButton(), which asks the hub for a half
 * and deactivates this node.
 */
#include "app/orchard/WindowEditScript.h"

#include <algorithm>

#include "app/ui/HubService.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

// For a screen point (400, 100) the start placement is (280, 1150) and the later one (400, 1600).
engine::Vec3 WindowEditScript::secondPlacement(engine::Vec3 s, bool atStart) {
    if (atStart) return {s.x * 1.2f - 200, s.y + 1050, s.z};
    return {s.x * 1.25f - 100, s.y + 1500, s.z};
}

void WindowEditScript::awake() {
    if (CG) CG->alpha = 0;
}

void WindowEditScript::start() {
    // The listeners hold a handle, not `this`, so a click after the component is gone does
    // nothing.
    engine::Handle<WindowEditScript> self(this);
    auto wire = [self](const std::vector<ui::Button*>& buttons) {
        for (ui::Button* b : buttons)
            if (b)
                b->onClick.add([self] {
                    if (self) self->OnObjectButton();
                });
    };
    wire(Buttons);
    wire(Buttons2);
    place(true);
}

void WindowEditScript::onEnable() {
    for (ui::CanvasGroup* g : {CG, BottomCG}) {
        if (!g) continue;
        // A fade still running would go on writing alpha after the reset to 0.
        engine::TweenManager::get().killAll(g->node());
        g->alpha = 0;
    }
    if (CG) tween(ui::tweenAlpha(CG, 1, 0.1f));
    if (BottomCG) tween(ui::tweenAlpha(BottomCG, 1, 0.2f));
}

void WindowEditScript::onDisable() {
    if (!CG) return;
    engine::TweenManager::get().killAll(CG->node());
    CG->alpha = 0;
}

void WindowEditScript::update() { place(false); }

void WindowEditScript::place(bool atStart) {
    auto follow = [](const std::vector<engine::Node*>& objects, const std::vector<ui::Button*>& buttons,
                     const Camera& camera, auto&& at) {
        if (!camera) return;
        // Object i belongs to button i; extras in the longer list are not moved.
        const size_t n = std::min(objects.size(), buttons.size());
        for (size_t i = 0; i < n; ++i)
            if (objects[i] && buttons[i]) buttons[i]->node()->setWorldPosition(at(camera(objects[i]->worldPosition())));
    };
    follow(Objects, Buttons, cam, [](engine::Vec3 s) { return s; });
    follow(Objects2, Buttons2, cam2, [atStart](engine::Vec3 s) { return secondPlacement(s, atStart); });
}

void WindowEditScript::OnObjectButton() {
    HubService::get().openHalf(kDecoHalf);
    node()->setActive(false);
}
