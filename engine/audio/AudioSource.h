#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaybackHandle.h"

namespace engine {

namespace detail {
class AudioCore;
struct SourceData;
}  // namespace detail

enum class FadeEnd { Keep, Stop };

// A channel that plays one clip at a time (music, a voice) plus any number of
// overlapping one-shots (effects). Its volume and pitch act on everything it
// is sounding, one-shots included, so a fade or a stop silences them all.
// Main thread only; make it after the engine (it joins the current engine's
// AudioSystem). It may outlive the engine: it is silent then.
class AudioSource {
public:
    static constexpr size_t kMaxOneShots = 32;

    explicit AudioSource(std::string name, const std::string& group = "Master");
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const;
    void setGroup(const std::string& group);  // unknown names fall back to Master
    std::string group() const;

    void setClip(std::shared_ptr<AudioClip> clip);  // stops the clip now playing
    std::shared_ptr<AudioClip> clip() const;

    // Starts the clip from the beginning (or from setTime) and returns the
    // playback, which can be awaited. With no clip, a playback already stopped.
    std::shared_ptr<PlaybackHandle> play();
    // Plays `clip` over whatever sounds, at volume() × volumeScale.
    std::shared_ptr<PlaybackHandle> playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Stops the clip and every one-shot, and any fade.
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;   // the clip (not one-shots) is playing and not paused
    int soundingCount() const;  // clip and one-shots still sounding

    double time() const;  // seconds into the clip
    void setTime(double seconds);
    void setLoop(bool loop);
    bool loop() const;
    void setMute(bool mute);

    // 0 … 1. Setting it cancels a running fade.
    void setVolume(float volume);
    float volume() const;
    // Speed and pitch together, 0.1 … 3 (1 = as recorded).
    void setPitch(float pitch);
    float pitch() const;

    // Moves the volume to `target` over `seconds` of unscaled engine time;
    // FadeEnd::Stop stops the source when it gets there.
    void fadeVolume(float target, double seconds, FadeEnd end = FadeEnd::Keep);
    void stopFade();
    bool fading() const;

private:
    std::shared_ptr<detail::AudioCore> core_;
    std::unique_ptr<detail::SourceData> d_;
};

}  // namespace engine
