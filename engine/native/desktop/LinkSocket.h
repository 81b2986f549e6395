#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// How a second launch of the app hands a link to the one already running on
// a desktop: a local (Unix) socket, one per data folder. It lives in the
// user's runtime folder ($XDG_RUNTIME_DIR) when there is one, else in a
// folder "run" of mode 0700 inside the data folder. The running app accepts
// only connections of its own user (checked by the peer's credentials), reads
// one line (the link, at most kMaxLink bytes) and answers "ok".
class LinkSocket {
public:
    static constexpr size_t kMaxLink = 4096;

    // The socket's path for a data folder; "" when it would be too long.
    static std::string pathFor(const std::string& dataDir);
    // Hands `url` to the app listening at `path`; true once it answered.
    static bool handOver(const std::string& path, const std::string& url, double timeoutSeconds = 3);
};

// The running app's end, owned by whoever owns the engine and gone before
// it: polled every frame (input phase) on the main
// thread; each accepted link goes to `onLink`.
class LinkSocketListener final : public System {
public:
    ~LinkSocketListener() override;
    // Starts listening at `path` on `engine`; false (logged) when it cannot,
    // or when another app already listens there.
    bool listen(Engine& engine, const std::string& path, std::function<void(const std::string&)> onLink);
    void stop();
    bool listening() const { return fd_ >= 0; }
    void onPhase(Phase phase) override;

private:
    struct Pending {
        int fd;
        std::string text;
        std::chrono::steady_clock::time_point since;
    };
    void poll();
    int fd_ = -1;
    std::string path_;
    Engine* engine_ = nullptr;
    std::function<void(const std::string&)> onLink_;
    std::vector<Pending> pending_;
};

}  // namespace engine
