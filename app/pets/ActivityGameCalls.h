#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
class Node;
}  // namespace engine

// What a turtle's word game asks of the activity window around it: the white
// flash between the question and its result, the daily reward gate after a
// win, whether a tap on the dark background may close the window (else it
// pulses a button), the close button after a loss and the turtle figure's
// moves. The window fills these; a test fakes them. An unset call does nothing.
struct ActivityGameCalls {
    // Fades the white cover in, runs `behind` while it covers the window,
    // then `covered` (as it starts fading out) and fades it away.
    std::function<void(std::function<void()> behind, std::function<void()> covered)> flash;
    // After a win, once the win view shows: the reward or the close button.
    std::function<void()> rewardGate;
    std::function<void(bool canClose, engine::Node* pulse)> backgroundClose;
    std::function<void()> showFailClose;
    // The turtle figure: an animator trigger ("Stand", "Jump", "Rest1",
    // "Idle1") and an eye set ("smile", "sad").
    std::function<void(const std::string& trigger)> animate;
    std::function<void(const std::string& eyes)> eyes;
    // Marks the game won (the walker cheers when the window goes).
    std::function<void()> won;

    void Flash(std::function<void()> behind, std::function<void()> covered) const {
        if (flash) return flash(std::move(behind), std::move(covered));
        if (behind) behind();
        if (covered) covered();
    }
    void RewardGate() const {
        if (rewardGate) rewardGate();
    }
    void BackgroundClose(bool canClose, engine::Node* pulse = nullptr) const {
        if (backgroundClose) backgroundClose(canClose, pulse);
    }
    void ShowFailClose() const {
        if (showFailClose) showFailClose();
    }
    void Animate(const std::string& trigger) const {
        if (animate) animate(trigger);
    }
    void Eyes(const std::string& name) const {
        if (eyes) eyes(name);
    }
    void Won() const {
        if (won) won();
    }
    // The answer's first moment: a win marks the game won, sounds and jumps;
    // a loss sounds and the turtle droops with sad eyes.
    void RightLook() const;
    void WrongLook() const;

    // The two ends of a game, `wait` seconds after the answer: the flash,
    // with the result shown behind the cover, then the reward gate after a
    // win; after a loss the close button and, once the cover is gone, the
    // background may close the window again ("fail" sounds 1.3 s after the
    // answer). The owner's timers die with it.
    void WinAfter(engine::Component& owner, float wait, std::function<void()> showResult) const;
    void LossAfter(engine::Component& owner, float wait, std::function<void()> showResult) const;
};
