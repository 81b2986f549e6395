/*
 * Starts one thread per client; each signs in with its mailed code, logs in, and posts small
 * changes until its step limit or the deadline. A client notes in its own maps what the server
 * acknowledged, then logs in once more and compares the returned copy with those maps. The threads
 * share nothing but atomic counters, which are copied into the result after the joins.
 */
#pragma once
// Many clients posting real-time changes at once, each keeping the model of
// what the server should hold, for the suite's short run and the benchmark.
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "tests/server/CloudTestClient.h"

namespace cloudtest {

struct LoadResult {
    int64_t accepted = 0;         // uploads answered status 1, "1"
    int64_t failed = 0;           // uploads answered anything else, or not at all
    int signInFailures = 0;
    int accountsMatching = 0;     // final server copy equal to the client's model
    int accounts = 0;
    double seconds = 0;
};

inline LoadResult runRealTimeLoad(int port, const std::string& key, const std::filesystem::path& outbox, int clients,
                                  double seconds, int maxUploadsPerClient) {
    LoadResult total;
    total.accounts = clients;
    std::atomic<int64_t> accepted{0}, failed{0};
    std::atomic<int> signInFailures{0}, matching{0};
    const auto start = std::chrono::steady_clock::now();
    // A duration counted in double does not convert to the clock's integer ticks implicitly, hence
    // the cast.
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));

    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // i is captured by value because the loop changes it; the references stay valid since the
        // threads are joined before returning.
        threads.emplace_back([&, i] {
            CloudTestClient c(port, key);
            const std::string email = "load" + std::to_string(i) + "@example.com";
            const std::string device = "device-" + std::to_string(i);
            const std::string token = signIn(c, outbox, email);
            const Reply login = token.empty() ? Reply{} : c.post("/setloginData", loginRecord(email, device, token, ""));
            if (login.status() != 1) {
                ++signInFailures;
                return;
            }
            std::map<int64_t, Json> learning;
            std::map<std::string, std::string> user;
            for (int step = 0; step < maxUploadsPerClient && std::chrono::steady_clock::now() < deadline; ++step) {
                // Clients use separate id ranges, and ids repeat after 40 steps so later rows
                // replace earlier ones: client 3 at step 45 writes word 3005 again.
                const int64_t word = i * 1000 + step % 40;
                Json row = Json::array({word, step % 2, step, 0, 0, 1700000000 + step});
                Json changes;
                changes["LearningRecord"] = row;
                changes["User"] = Json::array({"step", std::to_string(step), "k" + std::to_string(step % 7), "v"});
                const auto r = c.post("/realtimeData", realTimeRecord(1, email, device, changes.dump(), token));
                // Status 1 alone is not enough: a refused upload can also carry it, with "-1" as
                // userdata. The model changes after an acknowledgement and not before.
                if (r.status() == 1 && r.userdata() == "1") {
                    ++accepted;
                    learning[word] = row;
                    user["step"] = std::to_string(step);
                    user["k" + std::to_string(step % 7)] = "v";
                } else {
                    ++failed;
                }
            }
            // Logging in again fetches the account's copy.
            const auto fetched = c.post("/setloginData", loginRecord(email, device, token, ""));
            // With exceptions off, bad text gives a discarded value, which fails is_object below;
            // an exception leaving the thread would end the process.
            const auto copy = Json::parse(fetched.userdata(), nullptr, false);
            // Without an accepted upload there is no copy to compare, so a working login counts as
            // a match.
            if (learning.empty()) {
                if (fetched.status() == 1) ++matching;
                return;
            }
            if (!copy.is_object()) return;
            std::map<int64_t, Json> serverLearning;
            const auto& l = copy["LearningRecord"];
            // The records are flat arrays, six values to a row; keying them by word makes the
            // comparison independent of row order.
            for (size_t k = 0; k + 6 <= l.size(); k += 6)
                serverLearning[l[k].get<int64_t>()] = Json(std::vector<Json>(l.begin() + static_cast<long>(k), l.begin() + static_cast<long>(k + 6)));
            std::map<std::string, std::string> serverUser;
            const auto& u = copy["User"];
            for (size_t k = 0; k + 2 <= u.size(); k += 2) serverUser[u[k].get<std::string>()] = u[k + 1].get<std::string>();
            if (serverLearning == learning && serverUser == user) ++matching;
        });
    }
    for (auto& t : threads) t.join();
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total.accepted = accepted;
    total.failed = failed;
    total.signInFailures = signInFailures;
    total.accountsMatching = matching;
    return total;
}

}  // namespace cloudtest
