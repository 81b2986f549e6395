#include "engine/audio/TimeStretch.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<float> TimeStretch::process(const std::vector<float>& in, int channels, int sampleRate, double tempo,
                                        double pitch) {
    const size_t frames = in.size() / channels;
    const size_t want = static_cast<size_t>(std::llround(frames / tempo));
    std::vector<float> out;
    out.reserve(want * channels + 4096);
    if (frames == 0) return out;

    soundtouch::SoundTouch st;
    st.setSampleRate(static_cast<unsigned>(sampleRate));
    st.setChannels(static_cast<unsigned>(channels));
    st.setTempo(tempo);
    st.setPitch(pitch);
    // Voices are short: shorter sequences keep syllables crisp.
    st.setSetting(SETTING_SEQUENCE_MS, 40);
    st.setSetting(SETTING_SEEKWINDOW_MS, 15);
    st.setSetting(SETTING_OVERLAP_MS, 8);

    std::vector<float> buf(4096 * channels);
    auto drain = [&] {
        for (;;) {
            const unsigned got = st.receiveSamples(buf.data(), 4096);
            if (got == 0) break;
            out.insert(out.end(), buf.begin(), buf.begin() + got * channels);
        }
    };
    const size_t chunk = 8192;
    for (size_t f = 0; f < frames; f += chunk) {
        const size_t n = std::min(chunk, frames - f);
        st.putSamples(in.data() + f * channels, static_cast<unsigned>(n));
        drain();
    }
    st.flush();
    drain();
    // SoundTouch's latency pads or trims a few milliseconds; the caller relies
    // on the exact length (a slow voice lasts exactly 1.25 times as long).
    out.resize(want * channels, 0.0f);
    return out;
}

}  // namespace engine
