/*
 * Declares the SoundService implementation that hands its calls to the sound manager and the music
 * download code; it has no data members, so instances are interchangeable.
 */
#pragma once
#include "app/sound/SoundService.h"

// The sound layer's facade over the scene's SoundManager; a call while no
// sound manager runs does nothing.
class SoundFacade : public SoundService {
public:
    // The volume is a factor on the user's effect volume: 0.5 plays at half of it.
    void playEffect(const std::string& key, float volume, float pitch = 1) override;
    void stopAllEffects() override;
    // Takes the ambience along; fadeMusicOnly() leaves it as it is.
    void fadeMusic(float value, float seconds) override;
    void startMusic(int orchardId) override;
    void stopMusic() override;
    void resumeMusic() override;
    void loadAssets() override;
    void fadeMusicOnly(float value, float seconds) override;
    void fadeAmbience(float value, float seconds) override;
    void startAmbience() override;
    void playOnVoiceChannel(const std::string& key) override;
    bool musicReady() const override;
    engine::Routine musicPackDownloadSize(std::function<void(int64_t)> done) override;
    void setMusicChoicePreview(bool on) override;
    int subscribeMusicChoiceReset(std::function<void(int)> handler) override;
    void unsubscribeMusicChoiceReset(int id) override;
};
