/*
 * Plays out what follows an answer: RightLook and WrongLook act at once, while WinAfter and
 * LossAfter put the result behind the flash, on the owner's timers.
 */
#include "app/pets/ActivityGameCalls.h"

#include "app/sound/SoundService.h"
#include "engine/core/Component.h"

void ActivityGameCalls::WinAfter(engine::Component& owner, float wait, std::function<void()> showResult) const {
    // A copy: the window may replace its calls while the timer runs.
    ActivityGameCalls self = *this;
    owner.after(wait, [self, showResult] { self.Flash(showResult, [self] { self.RewardGate(); }); });
}

void ActivityGameCalls::LossAfter(engine::Component& owner, float wait, std::function<void()> showResult) const {
    ActivityGameCalls self = *this;
    // A timer of its own, so the sound keeps to 1.3 s whatever wait is; with a shorter wait it
    // comes after the flash has begun.
    owner.after(1.3, [] { SoundService::get().playEffect("fail", 1); });
    owner.after(wait, [self, showResult] {
        self.Flash(
            [self, showResult] {
                if (showResult) showResult();
                self.ShowFailClose();
            },
            [self] { self.BackgroundClose(true); });
    });
}

void ActivityGameCalls::RightLook() const {
    Won();
    SoundService::get().playEffect("TA_success", 1);
    Animate("Jump");
}

void ActivityGameCalls::WrongLook() const {
    SoundService::get().playEffect("wrong2", 1);
    Animate("Rest1");
    Eyes("sad");
}
