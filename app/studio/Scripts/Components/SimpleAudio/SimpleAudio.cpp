/*
 * Plays music, lobby music and one-shot effects through a single host that is created on demand.
 * Mute switches live in the preferences, and the Apply methods turn them into mixer levels, or
 * into the listener volume when there is no mixer. Music and lobby channels are made on first use,
 * while effect channels go back to an idle queue once their clip ends.
 */
#include "app/studio/Scripts/Components/SimpleAudio/SimpleAudio.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"

engine::Handle<SimpleAudio> SimpleAudio::instance_;

namespace {
engine::AudioSystem& audio() { return engine::Engine::current().service<engine::AudioSystem>(); }
}  // namespace

// Builds the mixer parameter name from the group name: "SimpleAudio/Sfx" gives
// "simpleaudio/sfx_volume". Reading and writing levels must both go through here to reach the same
// parameter.
std::string SimpleAudio::volumeParameter(const char* group) {
    std::string p = group;
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
    return p + "_volume";
}

// When the handle no longer yields a host, the next call makes a new one with a mixer.
SimpleAudio* SimpleAudio::Instance() {
    if (SimpleAudio* s = instance_.get()) return s;
    return Initiate(true);
}

SimpleAudio* SimpleAudio::Initiate(bool withMixer) {
    engine::Node* node = engine::Node::create("SimpleAudio");
    SimpleAudio* s = node->addComponent<SimpleAudio>();
    engine::Node::dontDestroyOnLoad(node);
    instance_ = s;
    // Must be set before the Apply calls below and before music() or lobby() first run, since they
    // choose their route by it.
    s->hasMixer_ = withMixer;
    if (withMixer) {
        auto& a = audio();
        float* levels[] = {&s->oriVolumeSFX_, &s->oriVolumeVoice_, &s->oriVolumeMusic_, &s->oriVolumeLobby_};
        const char* groups[] = {kSfxGroup, kVoiceGroup, kMusicGroup, kLobbyGroup};
        for (int i = 0; i < 4; ++i) {
            a.addMixerGroup(groups[i]);
            // The level is read before any mute is applied, so it is the one to restore on
            // unmuting. A group without a readable level falls back to 0.
            if (!a.getMixerFloat(volumeParameter(groups[i]), *levels[i])) *levels[i] = 0;
        }
    }
    // Music goes first because, without a mixer, both calls write the same listener volume. With
    // music muted and effects not, the first sets 0 and the second leaves it alone.
    s->ApplyMusicState();
    s->ApplySFXState();
    return s;
}

bool SimpleAudio::IsMusicMute() { return engine::Preferences::getInt(PP_IsMusicMute, 0) == 1; }
bool SimpleAudio::IsSfxMute() { return engine::Preferences::getInt(PP_IsSfxMute, 0) == 1; }

void SimpleAudio::SetMusicMute(bool muted) {
    // Stored before applying, because ApplyMusicState reads the mute back from the preferences.
    engine::Preferences::setInt(PP_IsMusicMute, muted ? 1 : 0);
    Instance()->ApplyMusicState();
}

void SimpleAudio::SetSfxMute(bool muted) {
    engine::Preferences::setInt(PP_IsSfxMute, muted ? 1 : 0);
    Instance()->ApplySFXState();
}

void SimpleAudio::ApplyMusicState() {
    const bool muted = IsMusicMute();
    if (hasMixer_) {
        audio().setMixerFloat(volumeParameter(kMusicGroup), muted ? kMutedDb : oriVolumeMusic_);
        audio().setMixerFloat(volumeParameter(kLobbyGroup), muted ? kMutedDb : oriVolumeLobby_);
    } else {
        audio().setListenerVolume(muted ? 0 : 1);
    }
}

void SimpleAudio::ApplySFXState() {
    const bool muted = IsSfxMute();
    if (hasMixer_) {
        audio().setMixerFloat(volumeParameter(kSfxGroup), muted ? kMutedDb : oriVolumeSFX_);
        audio().setMixerFloat(volumeParameter(kVoiceGroup), muted ? kMutedDb : oriVolumeVoice_);
    } else if (muted || !IsMusicMute()) {
        // One listener carries both switches: unmuting the effects does not
        // undo a music mute.
        audio().setListenerVolume(muted ? 0 : 1);
    }
}

void SimpleAudio::start() {
    ApplyMusicState();
    ApplySFXState();
}

// The output group is fixed when the channel is created, and later calls return the same channel.
engine::AudioSource& SimpleAudio::music() {
    if (!music_) music_ = std::make_unique<engine::AudioSource>("SimpleAudio music", hasMixer_ ? kMusicGroup : "Master");
    return *music_;
}

engine::AudioSource& SimpleAudio::lobby() {
    if (!lobby_) {
        lobby_ = std::make_unique<engine::AudioSource>("SimpleAudio lobby", hasMixer_ ? kLobbyGroup : "Master");
        lobby_->setLoop(true);
    }
    return *lobby_;
}

void SimpleAudio::PlayMusic(std::shared_ptr<engine::AudioClip> clip) {
    // Checks the pointer rather than calling lobby(), so no lobby channel is made just to be
    // stopped.
    if (lobby_ && lobby_->isPlaying()) lobby_->stop();
    music().setClip(std::move(clip));
    music().setTime(0);
    music().play();
}

void SimpleAudio::PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip) {
    if (lobby_ && lobby_->isPlaying()) lobby_->stop();
    music().setClip(std::move(clip));
    music().setTime(10);
    music().play();
}

void SimpleAudio::StopMusic() { music().stop(); }

void SimpleAudio::PlayLobbyMusic(std::shared_ptr<engine::AudioClip> clip) {
    lobby().setClip(std::move(clip));
    lobby().play();
}

void SimpleAudio::StopLobbyMusic() {
    if (lobby_ && lobby_->isPlaying()) lobby_->stop();
}

bool SimpleAudio::IsMusicPlaying() const { return music_ && music_->isPlaying(); }
bool SimpleAudio::IsMusicPlaying(const std::shared_ptr<engine::AudioClip>& clip) const {
    return IsMusicPlaying() && music_->clip() == clip;
}
bool SimpleAudio::IsLobbyMusicPlaying() const { return lobby_ && lobby_->isPlaying(); }

// Gives the played share of the clip: 30 s into a 120 s clip is 0.25. A missing channel or clip,
// or a length of zero, gives 0 and avoids the division.
float SimpleAudio::GetMusicProgress() const {
    if (!music_ || !music_->clip() || music_->clip()->length() <= 0) return 0;
    return static_cast<float>(music_->time() / music_->clip()->length());
}

float SimpleAudio::GetMusicPlayTime() const { return music_ ? static_cast<float>(music_->time()) : 0.0f; }

// Takes the longest idle channel, or adds one when all are busy, so overlapping effects do not cut
// each other off. The number of channels grows to the highest number in use at once.
void SimpleAudio::PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output) {
    if (!clip) return;
    engine::AudioSource* channel = nullptr;
    if (!sources_.empty()) {
        channel = sources_.front();
        sources_.pop_front();
    } else {
        // effectChannels_ owns the channels and sources_ only points at them. Holding them by
        // unique_ptr keeps those pointers valid when the vector grows.
        effectChannels_.push_back(std::make_unique<engine::AudioSource>("SimpleAudio effect"));
        channel = effectChannels_.back().get();
    }
    // playEffect left a recycled channel muted, so this has to be undone before playing.
    channel->setMute(false);
    channel->setClip(std::move(clip));
    channel->setGroup(!hasMixer_ ? "Master" : output == AudioOutput::Voice ? kVoiceGroup : kSfxGroup);
    channel->play();
    // Started after play(), since the routine takes a channel that is not playing for a finished
    // one.
    startRoutine(playEffect(channel));
}

void SimpleAudio::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, AudioOutput output) {
    if (clips.empty()) return;
    PlaySFX(clips[static_cast<size_t>(engine::Random::range(0, static_cast<int>(clips.size())))], output);
}

// Waits frame by frame for the clip to end, then drops the clip and queues the channel. Until then
// the channel is not in sources_, so PlaySFX cannot hand it out twice.
engine::Routine SimpleAudio::playEffect(engine::AudioSource* channel) {
    while (channel->isPlaying()) co_await engine::NextFrame{};
    channel->setClip(nullptr);
    channel->setMute(true);
    sources_.push_back(channel);
}
