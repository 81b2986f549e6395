#pragma once
#include <vector>

namespace engine {

// Tempo and pitch changes that keep the other one (SoundTouch). `tempo` 0.8
// plays at 80 % speed; `pitch` 1.25 raises the pitch by a third; the result
// has exactly frames / tempo frames.
class TimeStretch {
public:
    static std::vector<float> process(const std::vector<float>& interleaved, int channels, int sampleRate,
                                      double tempo, double pitch);
};

}  // namespace engine
