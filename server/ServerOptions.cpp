/*
 * Reads the command line once, left to right, over the defaults of a fresh options object. The
 * first unknown flag or bad value ends the parse with a message, and nothing read so far is
 * returned. Numbers must be whole and in range, while paths, hosts and addresses are stored as
 * given. A repeated flag overwrites its earlier value.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace cloud {
namespace {

// The end pointer must reach the end of the text, so "80x" fails although 80 was read. A leading
// space or plus sign fails too. The output may already be changed when this returns false.
bool toInt(std::string_view s, long long lo, long long hi, long long& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

const char* ServerOptions::usage() {
    return "usage: quillamo-cloud [--port P] [--data DIR] [--static DIR] [--host H] [--key-file F]\n"
           "                      [--dev-identity] [--max-body-mb N] [--quota-mb N] [--threads N]\n"
           "                      [--client-connections N] [--request-seconds N] [--trusted-proxy ADDRESS]\n"
           "                      [--smtp-url URL --smtp-from ADDRESS]\n";
}

bool ServerOptions::isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::optional<ServerOptions> ServerOptions::parse(int argc, const char* const* argv, std::string* error) {
    ServerOptions o;
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Advances the loop's own index, so the value is not read again as a flag. Whatever
        // follows is taken, even text that starts with dashes; null means the line ended.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        if (a == "--dev-identity") {
            o.devIdentity = true;
        } else if (a == "--port" || a == "--data" || a == "--static" || a == "--host" || a == "--key-file" ||
                   a == "--max-body-mb" || a == "--quota-mb" || a == "--threads" || a == "--trusted-proxy" ||
                   a == "--client-connections" || a == "--request-seconds" || a == "--smtp-url" || a == "--smtp-from") {
            const char* v = value();
            if (!v || !*v) return fail(std::string(a) + " needs a value");
            if (a == "--port") {
                if (!toInt(v, 0, 65535, n)) return fail("--port must be 0 to 65535");
                o.port = static_cast<int>(n);
            } else if (a == "--max-body-mb") {
                if (!toInt(v, 1, 1024, n)) return fail("--max-body-mb must be 1 to 1024");
                // Cast before the shift, so the arithmetic is done in size_t: 32 becomes 33554432
                // bytes.
                o.maxBodyBytes = static_cast<size_t>(n) << 20;
            } else if (a == "--quota-mb") {
                if (!toInt(v, 1, 1 << 20, n)) return fail("--quota-mb must be 1 to 1048576");
                o.quotaBytes = static_cast<size_t>(n) << 20;
            } else if (a == "--client-connections") {
                if (!toInt(v, 1, 1024, n)) return fail("--client-connections must be 1 to 1024");
                o.connectionsPerClient = static_cast<int>(n);
            } else if (a == "--request-seconds") {
                if (!toInt(v, 1, 3600, n)) return fail("--request-seconds must be 1 to 3600");
                o.requestSeconds = static_cast<int>(n);
            } else if (a == "--threads") {
                if (!toInt(v, 1, 1024, n)) return fail("--threads must be 1 to 1024");
                o.threads = static_cast<int>(n);
            } else if (a == "--data") o.dataDir = v;
            else if (a == "--static") o.staticDir = v;
            else if (a == "--host") o.host = v;
            else if (a == "--smtp-url") o.smtpUrl = v;
            else if (a == "--smtp-from") o.smtpFrom = v;
            else if (a == "--trusted-proxy") o.trustedProxy = v;
            else o.keyFile = v;
        } else {
            return fail("unknown argument " + std::string(a));
        }
    }
    // Checked after the loop so that the two flags may come in either order. A sender without a
    // URL is accepted.
    if (!o.smtpUrl.empty() && o.smtpFrom.empty()) return fail("--smtp-url needs --smtp-from");
    return o;
}

}  // namespace cloud
