#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "server/CloudServer.h"

namespace sound_test {

// quillamo-cloud on a free loopback port, serving `staticDir` as its static
// host, with its data under `dataDir`. Null when it does not start.
inline std::unique_ptr<cloud::CloudServer> startStaticHost(const std::filesystem::path& staticDir,
                                                           const std::filesystem::path& dataDir) {
    cloud::ServerOptions options;
    options.port = 0;
    options.dataDir = dataDir.string();
    options.staticDir = staticDir.string();
    options.threads = 4;
    auto server = std::make_unique<cloud::CloudServer>(options);
    if (!server->start()) return nullptr;
    return server;
}

inline std::string addressOf(const cloud::CloudServer& server) {
    return "http://127.0.0.1:" + std::to_string(server.port());
}

}  // namespace sound_test
