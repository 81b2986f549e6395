#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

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

    // The music picker's needs. Whether a sound manager runs (a choice is
    // only stored and played then).
    virtual bool musicReady() const { return false; }
    // Bytes of the music pack still to fetch, told to `done` (-1 when its
    // catalogue cannot be read): a routine for the asker to run, so that it
    // ends with the asker.
    virtual engine::Routine musicPackDownloadSize(std::function<void(int64_t)> done) {
        if (done) done(-1);
        co_return;
    }
    // While on, the music plays at the picker's preview volume (audible with
    // music switched off); off returns it at once to the setting.
    virtual void setMusicChoicePreview(bool /*on*/) {}
    // Told the orchard whose stored music choice fell back to the built-in
    // track (its pack track could not be loaded).
    virtual int subscribeMusicChoiceReset(std::function<void(int)> /*handler*/) { return 0; }
    virtual void unsubscribeMusicChoiceReset(int /*id*/) {}

    static SoundService& get() { return engine::serviceOrDefault<SoundService>(); }
};
