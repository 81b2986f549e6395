#pragma once
#include <functional>

#include "app/studio/Scripts/Singletons/ComponentSingleton.h"

// A frame-rate probe: counts frames over `sampleTime` seconds of game time
// and reports the average.
class Benchmarker : public ComponentSingleton<Benchmarker> {
public:
    void StarBenchmark(int sampleTime, std::function<void(float)> OnComplete);
    static engine::Routine BenchMark(int sampleTime, std::function<void(float)> OnComplete);
};
