#pragma once
#include <optional>
#include <string>

namespace engine {

// The parts of an address that the request policy and the logs need.
// Parsed by libcurl itself, so the address checked is the address fetched.
struct WebUrl {
    std::string scheme;  // lower case
    std::string host;    // IPv6 literals keep their brackets: "[::1]"
    std::string port;    // "" when the address names none
    std::string path;

    // nullopt for an address libcurl cannot parse (or one without a host).
    static std::optional<WebUrl> parse(const std::string& url);

    // 127.0.0.0/8 in dotted-quad form, [::1] and "localhost". Other spellings
    // of a loopback address are not recognised, so they count as remote.
    bool isLoopback() const;
    static bool isLoopbackHost(const std::string& host);

    // "host[:port]/path": what a log line may show. Never the query, the
    // fragment or user info, which can carry payloads and secrets.
    std::string forLog() const;
};

}  // namespace engine
