/*
 * Gathers the input events pushed between frames and turns them into one steady view per frame.
 * The push methods add to queues; onPhase moves the queues into the frame fields at Phase::Input,
 * and the getters read those. A press and the fingers last longer than a frame, so held_,
 * position_ and touches_ are updated there rather than replaced. secondsUntilNeeded looks at both
 * sides to tell whether another frame must run.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() { Engine::current().addSystem(Phase::Input, this); }

Input::~Input() {
    // currentOrNull may give no engine, and then there is nothing to unregister from.
    if (auto* e = Engine::currentOrNull()) e->removeSystem(this);
}

void Input::pushPointer(PointerPhase phase, Vec2 p) { queuedSamples_.push_back({phase, p}); }

void Input::pushKey(Key key) { queuedKeys_.push_back(key); }
void Input::pushText(std::string utf8) {
    queuedText_ += utf8;
    composition_.clear();  // typed text ends the composition
}
void Input::pushScroll(Vec2 lines) { queuedScroll_ += lines; }

void Input::pushTouch(PointerPhase phase, int64_t id, Vec2 p, int64_t device) {
    queuedTouches_.push_back({phase, {device, id, p}});
}

// Drops the touches queued so far and leaves a flag for onPhase to empty touches_. A touch pushed
// after this call is applied after the emptying, so it counts as a new finger.
void Input::releaseTouches() {
    queuedTouches_.clear();
    releaseTouches_ = true;
}

bool Input::keyPressed(Key k) const { return std::find(frameKeys_.begin(), frameKeys_.end(), k) != frameKeys_.end(); }

double Input::secondsUntilNeeded() const {
    const bool waiting = !queuedSamples_.empty() || !queuedKeys_.empty() || !queuedText_.empty() || !queuedTouches_.empty() ||
                         queuedScroll_.x != 0 || queuedScroll_.y != 0 || releaseTouches_;
    // This frame's input is cleared by the next frame, which the widgets see.
    const bool current = !frameSamples_.empty() || !frameKeys_.empty() || !frameText_.empty() || frameScroll_.x != 0 ||
                         frameScroll_.y != 0;
    return waiting || current || held_ || !touches_.empty() ? 0 : kNeverNeeded;
}

void Input::onPhase(Phase phase) {
    if (phase != Phase::Input) return;
    frameSamples_.clear();
    // A press and release within one frame leave held_ false but both flags true, so a quick tap
    // is still seen.
    downThisFrame_ = upThisFrame_ = false;
    // Widgets never see an up without a down (a press that began outside the
    // window), nor two downs in a row (a release lost outside it).
    for (const PointerSample& s : queuedSamples_) {
        if (s.phase == PointerPhase::Down) {
            // Down at (10, 10) then Down at (50, 50) gives Down, Up at (10, 10), Down at (50, 50):
            // the added Up takes position_ before it moves on.
            if (held_) frameSamples_.push_back({PointerPhase::Up, position_});
            held_ = true;
            downThisFrame_ = true;
        } else if (s.phase == PointerPhase::Up) {
            if (!held_) {
                position_ = s.position;
                continue;
            }
            held_ = false;
            upThisFrame_ = true;
        }
        position_ = s.position;
        frameSamples_.push_back(s);
    }
    queuedSamples_.clear();
    if (releaseTouches_) touches_.clear();
    releaseTouches_ = false;
    for (const TouchSample& s : queuedTouches_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.device == s.touch.device && t.id == s.touch.id;
        });
        if (s.phase == PointerPhase::Up) {
            // The lift of an unknown finger is ignored.
            if (it != touches_.end()) touches_.erase(it);
        } else if (it != touches_.end()) {
            it->position = s.touch.position;
        } else {
            touches_.push_back(s.touch);
        }
    }
    queuedTouches_.clear();
    frameKeys_.swap(queuedKeys_);
    // After the swap the queue holds last frame's keys; left there, they would come back next
    // frame.
    queuedKeys_.clear();
    frameText_.swap(queuedText_);
    queuedText_.clear();
    frameScroll_ = queuedScroll_;
    queuedScroll_ = {};
}

}  // namespace engine
