#pragma once
#include <string>

#include "engine/core/Engine.h"

// The sound layer's facade: effects by key, the orchard's music and the
// sound assets. Without a registered implementation (screens tested alone)
// nothing plays.
class SoundService : public engine::Service {
public:
    // A one-shot effect ("woosh3", "pop_cork4", "click_2").
    virtual void playEffect(const std::string& /*key*/, float /*volume*/, float /*pitch*/ = 1) {}
    // The click every button and toggle of the screens makes.
    void playClick() { playEffect("click_2", 0.45f); }
    // Every playing effect fades out.
    virtual void stopAllEffects() {}
    // Music and ambience to `value` of their volume over `seconds`.
    virtual void fadeMusic(float /*value*/, float /*seconds*/) {}
    // The orchard's music and ambience start.
    virtual void startMusic(int /*orchardId*/) {}
    // Music and ambience stop (hands-free playback speaks over silence).
    virtual void stopMusic() {}
    // The current music and its ambience fade in again.
    virtual void resumeMusic() {}
    // The effects and the voice packs (re)opened.
    virtual void loadAssets() {}
    // The music alone (not the ambience) to `value` of its volume.
    virtual void fadeMusicOnly(float /*value*/, float /*seconds*/) {}
    // The ambience alone to `value` of its volume; `startAmbience` loads and
    // starts it when it was off.
    virtual void fadeAmbience(float /*value*/, float /*seconds*/) {}
    virtual void startAmbience() {}
    // An effect played through the voice channel, at the voice volume (the
    // voice slider's test).
    virtual void playOnVoiceChannel(const std::string& /*key*/) {}

    static SoundService& get() { return engine::serviceOrDefault<SoundService>(); }
};
