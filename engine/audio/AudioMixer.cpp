/*
 * Keeps a tree of groups and a table of named parameters that point into it. Setting a parameter
 * writes one field of one group, and gain and pitch are worked out on demand by walking parent
 * pointers up to the root, so a change to a parent shows in its children at the next query.
 * Nothing here removes a group, which keeps the raw pointers in parameters_ and parent valid for
 * the mixer's lifetime. The class takes no lock itself; callers that share it hold one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float MixerGroup::linearGain() const {
    // Decibels become factors before they are combined: a group at -20 dB under a parent at -20 dB
    // gives 0.1 × 0.1 = 0.01. One silent ancestor makes the whole product 0.
    float g = AudioMixer::dbToLinear(volumeDb);
    for (const MixerGroup* p = parent; p; p = p->parent) g *= AudioMixer::dbToLinear(p->volumeDb);
    return g;
}

float MixerGroup::effectivePitchShift() const {
    float s = pitchShift;
    for (const MixerGroup* p = parent; p; p = p->parent) s *= p->pitchShift;
    return s;
}

AudioMixer::AudioMixer() {
    // Master is built directly and first, because addGroup falls back to it as the parent.
    groups_["Master"] = std::make_unique<MixerGroup>(MixerGroup{"Master"});
    for (const char* g : {"BGM", "Ambience", "SE", "Voice"}) addGroup(g);
    expose("master_volume", "Master", MixerParameter::VolumeDb);
    expose("bgm_volume", "BGM", MixerParameter::VolumeDb);
    expose("ambience_volume", "Ambience", MixerParameter::VolumeDb);
    expose("se_volume", "SE", MixerParameter::VolumeDb);
    expose("voice_volume", "Voice", MixerParameter::VolumeDb);
    expose("voice_pitch", "Voice", MixerParameter::PitchShift);
}

MixerGroup* AudioMixer::addGroup(const std::string& name, const std::string& parent) {
    // An existing group keeps its volume and pitch but is hung anew under `parent`; leaving that
    // argument out moves it to Master.
    auto& slot = groups_[name];
    if (!slot) slot = std::make_unique<MixerGroup>(MixerGroup{name});
    if (name != "Master") {
        MixerGroup* p = group(parent);
        // A group may not hang below itself, or the gain walk would not end.
        for (MixerGroup* q = p; q; q = q->parent)
            if (q == slot.get()) p = nullptr;
        slot->parent = p ? p : group("Master");
    }
    return slot.get();
}

MixerGroup* AudioMixer::group(const std::string& name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

const MixerGroup* AudioMixer::group(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

void AudioMixer::expose(const std::string& parameter, const std::string& groupName, MixerParameter what) {
    MixerGroup* g = group(groupName);
    if (!g) g = addGroup(groupName);
    // Exposing a name again replaces its earlier target.
    parameters_[parameter] = {g, what};
}

bool AudioMixer::setFloat(const std::string& parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        Log::tagged(LogLevel::Warning, "Audio", "no mixer parameter named " + parameter);
        return false;
    }
    // NaN would pass through the clamp and spoil later gains, so non-finite values are refused and
    // the old value stays.
    if (!std::isfinite(value)) return false;
    auto [g, what] = it->second;
    if (what == MixerParameter::VolumeDb)
        g->volumeDb = std::clamp(value, -80.0f, 20.0f);
    else
        g->pitchShift = std::clamp(value, 0.5f, 2.0f);
    return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    auto [g, what] = it->second;
    value = what == MixerParameter::VolumeDb ? g->volumeDb : g->pitchShift;
    return true;
}

// The floor gives true zero at -80 dB, where the formula would still leave 0.0001. linearToDb
// mirrors this, so zero never reaches the logarithm.
float AudioMixer::dbToLinear(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixer::linearToDb(float linear) { return linear <= 0.0001f ? -80.0f : 20.0f * std::log10(linear); }

}  // namespace engine
