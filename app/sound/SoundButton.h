#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "app/core/RunState.h"

// The speaker button of one word or one example sentence. A tap plays it
// through the sound manager; only one speaker button plays at a time across
// the app. English sentences alternate normal and slow when the sentence
// speed setting asks for it. The look (icon size and colour, the turtle sign
// of a slow play) is read from isPlaying() and turtleSignShown() by the
// screen that draws the button.
class SoundButton : public engine::Component {
public:
    static engine::Handle<SoundButton>& lastSoundButton() { return runState<Playing>().lastSoundButton; }

    std::string soundString;
    int orchardId = 0;
    bool isSentence = false;
    bool isLocalize = false;
    bool isSentenceSlow = false;
    bool isPlaying = false;

    void SetSound(const std::string& sound, bool localize);
    void SetSentence(int orchard, const std::string& sound, bool localize);

    // The tap: stops this button when it plays, else plays it.
    void OnTap();
    // Plays and returns the clip's seconds; the button rests by itself after
    // that time (at once when nothing played).
    float PlaySoundDo(bool isAutoPlaySlow, bool ignoreSentenceSlow);
    // The awaited form (auto-play): ends after the clip's seconds, or early
    // when StopLastSoundButton() cancels it. The button keeps its playing
    // look until the next play or stop.
    engine::Routine PlaySoundAsync(bool isAutoPlaySlow, bool ignoreSentenceSlow);
    static void StopLastSoundButton();
    void KillAllTweener(bool setInitVal);
    void OpenOrCloseTurtleSlowSign(bool isOpen) { turtleSign_ = isOpen; }
    bool turtleSignShown() const { return turtleSign_; }

    void onDisable() override;
    void onDestroy() override;

private:
    struct Playing : engine::Service {
        engine::Handle<SoundButton> lastSoundButton;
    };
    float play(bool isAutoPlaySlow, bool ignoreSentenceSlow, bool tapForm);
    void begin();

    bool turtleSign_ = false;
    engine::RoutineHandle timer_;
    std::shared_ptr<bool> cancel_;
};
