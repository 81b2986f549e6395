// Loopback HTTP through the frame-driven client: how many frames and how much
// wall time a small GET and a large download take, and the cost of encoding
// a payload-sized form, and the memory a pack-sized download to a file takes.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr size_t kPackBytes = 73u << 20;

// Resident and peak resident kilobytes of this process.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

struct Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    Server() {
        http.Get("/small", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        http.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(8 << 20, 'x'), "application/octet-stream");
        });
        // A voice pack's size, made as it is sent, so the server holds none of it.
        http.Get("/pack", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kPackBytes, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'p');
                                         sink.write(block.data(), std::min(length, block.size()));
                                         (void)offset;
                                         return true;
                                     });
        });
        http.set_tcp_nodelay(true);  // otherwise Nagle holds each reply back ~40 ms
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
    }
    ~Server() {
        http.stop();
        thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

void fetch(benchmark::State& state, const char* path) {
    engine::Log::setEchoToStderr(false);
    Server server;
    {
        engine::Engine e(std::make_shared<engine::ManualClock>());
        int64_t frames = 0;
        for (auto _ : state) {
            auto r = engine::WebRequest::get(server.url(path));
            r->send();
            while (!r->isDone()) {
                e.stepManual();
                ++frames;
            }
            if (!r->succeeded()) state.SkipWithError(r->error().c_str());
            benchmark::DoNotOptimize(r->body().size());
        }
        state.counters["frames_per_request"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    }
}

void BM_LoopbackSmallGet(benchmark::State& state) { fetch(state, "/small"); }
void BM_LoopbackDownload8MiB(benchmark::State& state) {
    fetch(state, "/large");
    state.SetBytesProcessed(state.iterations() * (8 << 20));
}

// A 73 MB pack saved to a file as it arrives: the peak resident size above
// the resting one stays flat whatever the pack's size.
void BM_LoopbackPackToFile73MB(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    Server server;
    const std::string file = "/tmp/bench-pack-" + std::to_string(::getpid()) + ".download";
    engine::Engine e(std::make_shared<engine::ManualClock>());
    const long resting = statusKb("VmRSS");
    for (auto _ : state) {
        auto r = engine::WebRequest::get(server.url("/pack"));
        r->saveTo(file).send();
        while (!r->isDone()) e.stepManual();
        if (!r->succeeded()) state.SkipWithError(r->error().c_str());
        std::remove(file.c_str());
    }
    // The peak counts from the start of the process, which rests lower than this.
    state.counters["peak_above_resting_MB"] = double(statusKb("VmHWM") - resting) / 1024.0;
    state.SetBytesProcessed(state.iterations() * int64_t(kPackBytes));
}

void BM_FormEncode64KiB(benchmark::State& state) {
    const std::string payload(64 * 1024, '+');
    for (auto _ : state) benchmark::DoNotOptimize(engine::WebForm{{"userdata", payload}}.encode());
    state.SetBytesProcessed(state.iterations() * payload.size());
}

}  // namespace

BENCHMARK(BM_LoopbackSmallGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopbackDownload8MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopbackPackToFile73MB)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FormEncode64KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
