#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens played on one timeline. A tween joins only before it has started
// (that is, in the frame that made it) and from then on is played by the
// sequence: kill, pause or complete the sequence, not the tween. A child's
// own delay and finite loops count towards its length; endless children play
// once. The Tween settings (loops, delay, callbacks) apply to the whole; the
// sequence's clock drives its children, and Incremental loops play as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& append(Tween tween);
    // At the start; everything already there moves later by its length.
    Sequence& prepend(Tween tween);
    // At `seconds` from the start of the timeline.
    Sequence& insert(float seconds, Tween tween);
    // Together with the last tween appended, inserted or joined.
    Sequence& join(Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float seconds, std::function<void()> fn);

private:
    friend class TweenManager;
    Sequence(const Tween& t) : Tween(t) {}
    void addCallback(double at, std::function<void()> fn);
};

}  // namespace engine
