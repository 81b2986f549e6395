/*
 * Measures the average frame rate over a stretch of engine time: the routine counts one frame per
 * loop pass, yields so the game keeps running, then logs the result and hands it to the callback.
 */
#include "app/studio/Scripts/Singletons/Benchmarker.h"

#include <string>

void Benchmarker::StarBenchmark(int sampleTime, std::function<void(float)> OnComplete) {
    startRoutine(BenchMark(sampleTime, std::move(OnComplete)));
}

engine::Routine Benchmarker::BenchMark(int sampleTime, std::function<void(float)> OnComplete) {
    int frames = 0;
    const double start = engine::Engine::current().time().time;
    engine::Log::error("BenchMark Start");
    while (engine::Engine::current().time().time - start < static_cast<double>(sampleTime)) {
        ++frames;
        co_await engine::NextFrame{};
    }
    // 300 frames in 5 seconds give 60.
    const float average = sampleTime > 0 ? static_cast<float>(frames) / static_cast<float>(sampleTime) : 0.0f;
    engine::Log::error("BenchMark Done");
    engine::Log::error("平均FPS :" + std::to_string(average));
    if (OnComplete) OnComplete(average);
}
