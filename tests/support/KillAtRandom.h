#pragma once
// Runs a program again and again, a few at a time, and kills each with
// SIGKILL after its own random delay over the length of a run left alone,
// then has the caller check what each run left. A run that ends before its
// kill (the machine got faster than the first run) shortens the delays after it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct KillRuns {
    int runs = 0, kills = 0, exited = 0;
    std::vector<std::string> broken;  // the runs whose check failed, with why
};

// `launch(run)` starts run `run` (1, 2, ...) on its own data folder and
// gives its pid and folder; `check(folder, killed)` returns "" when what the
// run left is sound, else why not (a sound folder is removed). Stops after
// `kills` kills or `mostRuns` runs; `span` is the first delays' upper bound
// in seconds, and it never shrinks below `shortest`.
inline KillRuns killAtRandomMoments(
    double span, double shortest, int kills, int mostRuns,
    const std::function<std::pair<pid_t, std::filesystem::path>(int run)>& launch,
    const std::function<std::string(const std::filesystem::path& data, bool killed)>& check) {
    KillRuns out;
    const unsigned parallel = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 2));
    std::mt19937 random(std::random_device{}());
    int status = 0;
    for (int next = 1; out.kills < kills && next <= mostRuns;) {
        struct Child {
            pid_t pid;
            std::filesystem::path data;
            std::chrono::steady_clock::time_point startedAt, killAt;
            bool done = false, killed = false;
        };
        std::vector<Child> children;
        std::uniform_real_distribution<double> delay(std::min(0.2, span / 4), span);
        for (unsigned i = 0; i < parallel && next <= mostRuns; ++i, ++next) {
            const auto [pid, data] = launch(next);
            const auto now = std::chrono::steady_clock::now();
            if (pid <= 0) {
                out.broken.push_back(data.filename().string() + ": did not start");
                continue;
            }
            children.push_back({pid, data, now,
                                now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(delay(random)))});
        }
        for (size_t left = children.size(); left > 0;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (Child& c : children) {
                if (c.done) continue;
                if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
                    c.done = true;
                    --left;
                    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.startedAt).count();
                    span = std::max(shortest, std::min(span, took * 0.95));
                    continue;
                }
                if (std::chrono::steady_clock::now() >= c.killAt) {
                    kill(c.pid, SIGKILL);
                    waitpid(c.pid, &status, 0);
                    c.done = c.killed = true;
                    --left;
                }
            }
        }
        for (const Child& c : children) {
            ++out.runs;
            if (c.killed) ++out.kills;
            else ++out.exited;
            const std::string why = check(c.data, c.killed);
            if (!why.empty()) out.broken.push_back(c.data.filename().string() + ": " + why);
            std::error_code ec;
            if (why.empty()) std::filesystem::remove_all(c.data, ec);
        }
    }
    return out;
}

}  // namespace testing_support
