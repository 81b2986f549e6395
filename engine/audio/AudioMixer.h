#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bus that sources play into. Gains multiply down the tree to "Master".
struct MixerGroup {
    std::string name;
    MixerGroup* parent = nullptr;
    float volumeDb = 0;    // attenuation; -80 dB and below is silence
    float pitchShift = 1;  // pitch ratio applied without changing the speed

    float linearGain() const;  // this group and its parents
    float effectivePitchShift() const;
};

enum class MixerParameter { VolumeDb, PitchShift };

// The groups and the parameters exposed by name, like a mixer asset: the app
// sets "voice_volume" in dB and "voice_pitch" as a ratio without knowing the
// groups behind them. Made with Master, BGM, Ambience, SE and Voice.
class AudioMixer {
public:
    AudioMixer();

    MixerGroup* addGroup(const std::string& name, const std::string& parent = "Master");
    MixerGroup* group(const std::string& name);
    const MixerGroup* group(const std::string& name) const;
    void expose(const std::string& parameter, const std::string& group, MixerParameter what);

    // False (and nothing changes) when no parameter has that name. Volumes are
    // clamped to -80 … 20 dB, pitch shifts to 0.5 … 2.
    bool setFloat(const std::string& parameter, float value);
    bool getFloat(const std::string& parameter, float& value) const;

    static float dbToLinear(float db);
    static float linearToDb(float linear);

private:
    std::map<std::string, std::unique_ptr<MixerGroup>> groups_;
    std::map<std::string, std::pair<MixerGroup*, MixerParameter>> parameters_;
};

}  // namespace engine
