/*
 * Plays the sound of one word or sentence and ends the previous button's play first. Both play
 * forms run begin(), which takes over as the last button, then play(), which picks the sound
 * manager's call and returns the clip's seconds. After that the tap form rests the button by a
 * timer, while the awaited form waits and can be cancelled through a shared flag.
 */
#include "app/sound/SoundButton.h"

#include "app/core/GameManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void SoundButton::SetSound(const std::string& sound, bool localize) {
    soundString = sound;
    isLocalize = localize;
    isSentence = false;
    isSentenceSlow = false;
}

void SoundButton::SetSentence(int orchard, const std::string& sound, bool localize) {
    orchardId = orchard;
    soundString = sound;
    isLocalize = localize;
    isSentence = true;
    isSentenceSlow = false;
}

void SoundButton::OnTap() {
    if (isPlaying) StopLastSoundButton();
    else PlaySoundDo(false, false);
}

void SoundButton::begin() {
    // The previous button must be stopped before this one takes its place, or the stop would hit
    // this one.
    StopLastSoundButton();
    KillAllTweener(false);
    lastSoundButton() = this;
    isPlaying = true;
}

float SoundButton::play(bool isAutoPlaySlow, bool ignoreSentenceSlow, bool tapForm) {
    SoundManager* sm = SoundManager::me.get();
    if (!sm) return 0;
    if (!isSentence) return sm->PlaySound(soundString, isLocalize, isAutoPlaySlow);
    // The tap never slows a native-language sentence; auto-play may.
    if (tapForm && isLocalize) return sm->PlaySentence(orchardId, soundString, false, true);
    const bool slowTurn = isSentenceSlow && !ignoreSentenceSlow;
    const float seconds = sm->PlaySentence(orchardId, soundString, isAutoPlaySlow || slowTurn, isLocalize);
    if (slowTurn) OpenOrCloseTurtleSlowSign(true);
    // At sentence speed 1 the first play is normal, the second slow with the turtle sign, the
    // third normal again. A play that ignores the slow turn still flips it; another speed resets
    // it.
    isSentenceSlow = GameManager::sentenceSpeed == 1 ? !isSentenceSlow : false;
    return seconds;
}

float SoundButton::PlaySoundDo(bool isAutoPlaySlow, bool ignoreSentenceSlow) {
    begin();
    const float seconds = play(isAutoPlaySlow, ignoreSentenceSlow, true);
    // Button and wait are passed as parameters because a coroutine keeps those in its own frame,
    // while captures would die with the temporary lambda.
    timer_ = startRoutine([](SoundButton* self, float wait) -> engine::Routine {
        if (wait > 0) co_await engine::WaitSeconds{wait};
        self->isPlaying = false;
        if (self->isSentence) self->OpenOrCloseTurtleSlowSign(false);
    }(this, seconds));
    return seconds;
}

engine::Routine SoundButton::PlaySoundAsync(bool isAutoPlaySlow, bool ignoreSentenceSlow) {
    begin();
    auto cancel = std::make_shared<bool>(false);
    cancel_ = cancel;
    const float seconds = play(isAutoPlaySlow, ignoreSentenceSlow, false);
    const double end = engine::Engine::current().time().time + seconds;
    // A 3 second clip started at time 10 ends the wait at 13; with 0 seconds the condition already
    // holds.
    engine::WaitUntil doneOrCancelled{[cancel, end] { return *cancel || engine::Engine::current().time().time >= end; }};
    co_await std::move(doneOrCancelled);
    if (*cancel) engine::Log::tagged(engine::LogLevel::Warning, "SoundButton", "PlaySoundAsync() 被取消！");
}

void SoundButton::StopLastSoundButton() {
    SoundButton* last = lastSoundButton().get();
    if (!last || !last->isPlaying) return;
    if (SoundManager* sm = SoundManager::me.get()) sm->StopSound();
    last->KillAllTweener(true);
    // The waiting routine owns a copy of the pointer, so it still sees the flag after the button
    // drops its own.
    if (last->cancel_) *last->cancel_ = true;
    last->cancel_.reset();
}

void SoundButton::KillAllTweener(bool setInitVal) {
    if (timer_.valid() && !timer_.isDone()) stopRoutine(timer_);
    if (isSentence) turtleSign_ = false;
    if (setInitVal) isPlaying = false;
}

void SoundButton::onDisable() {
    // A button that is not the one playing must not cut off another's sound.
    if (lastSoundButton().get() == this && isPlaying) StopLastSoundButton();
}

void SoundButton::onDestroy() { KillAllTweener(false); }
