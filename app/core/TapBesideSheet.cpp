/*
 * Follows a press from its start to its release and tells when it should close the sheet. step()
 * is meant to run once per frame: the press frame stores the position and origin, and later frames
 * measure against them. pointerHit() and pointerOver() help the caller classify where a press
 * began.
 */
#include "app/core/TapBesideSheet.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

engine::Node* TapBesideSheet::pointerHit(const engine::Input& input) {
    return engine::ui::EventSystem::get().raycast(input.pointerPosition());
}

bool TapBesideSheet::pointerOver(const engine::Input& input, const engine::Node* sheet) {
    for (const engine::Node* n = pointerHit(input); n; n = n->parent())
        if (n == sheet) return true;
    return false;
}

void TapBesideSheet::reset() {
    detectMove = false;
    timeCount = 0;
    onPlotOrTurtle_ = false;
}

bool TapBesideSheet::step(const engine::Input& input, float deltaTime, const std::function<Press()>& classify) {
    const engine::Vec2 p = input.pointerPosition();
    if (input.pointerDownThisFrame()) {
        const Press where = classify();
        // The press is not armed, so its later movement and release close nothing.
        if (where == Press::OnSheet) return false;
        detectMove = true;
        timeCount = 0;
        mouseVec2 = p;
        onPlotOrTurtle_ = where == Press::OnPlotOrTurtle;
        return false;
    }
    const engine::Vec2 d = p - mouseVec2;
    const bool moved = d.x * d.x + d.y * d.y >= 1e-10f;
    if (input.pointerUpThisFrame()) {
        // Movement counts from the press point, so a drag begun on a plot closes the sheet but a
        // still tap there does not.
        const bool close = detectMove && (moved || !onPlotOrTurtle_);
        reset();
        return close;
    }
    if (detectMove && input.pointerHeld()) {
        timeCount += deltaTime;
        // At 0.016 s a frame, the seventh held frame (0.112 s) is the first that can close.
        // Disarming keeps the release from closing a second time.
        if (timeCount > 0.1f && moved) {
            detectMove = false;
            return true;
        }
    }
    return false;
}
