#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace cloud {

// Command line of quillamo-cloud.
struct ServerOptions {
    static constexpr int kDefaultPort = 8723;

    std::string host = "127.0.0.1";  // anything else is meant to sit behind a TLS proxy
    int port = kDefaultPort;         // 0: any free port
    std::string dataDir = "cloud-data";
    std::string staticDir;           // empty: no static hosting
    std::string keyFile;             // a file holding the 8-character payload key
    bool devIdentity = false;        // the development identity provider, loopback only
    std::string smtpUrl;             // empty: codes go to the outbox file in the data folder
    std::string smtpFrom;            // sender address of code mails (needed with smtpUrl)
    size_t maxBodyBytes = 32u << 20;
    // Stored backups and failure backups per client address (a code's lifetime).
    size_t quotaBytes = 256u << 20;
    int threads = 64;
    // Open connections one client address may hold (the trusted proxy: any).
    int connectionsPerClient = 8;
    // A request's headers and body must arrive within this many seconds of its first byte.
    int requestSeconds = 30;
    // A proxy whose forwarding header names the client (the TLS front).
    std::string trustedProxy;

    // nullopt with `error` set for an unknown flag or a bad value.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
    static bool isLoopback(const std::string& host);
};

}  // namespace cloud
