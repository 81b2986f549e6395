/*
 * Checks an address against the allowed schemes, then starts the opener program with it as a child
 * process and leaves a detached thread to collect the exit status. A true result means the program
 * was started, not that it managed to show the address.
 */
#include "engine/native/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; passing it on gives the opener the app's own
// environment.
extern char** environ;

namespace engine {
namespace {

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string s = url.substr(0, colon);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool DesktopUrlOpener::isAllowed(const std::string& url) {
    // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative as signed chars and
    // count as control characters.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) return false;
    const std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https") {
        const size_t rest = scheme.size() + 3;  // "://"
        return url.size() > rest && url.compare(scheme.size(), 3, "://") == 0;
    }
    return scheme == "mailto" && url.size() > 7;
}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        // The address itself stays out of the log: it may carry anything.
        Log::tagged(LogLevel::Warning, "Native",
                    "refused to open an address with scheme \"" + schemeOf(url) + "\"; only http, https and mailto are opened");
        return false;
    }
    std::vector<std::string> args = argumentVector(url);
    std::vector<char*> argv;
    // These pointers refer into args, which must stay unchanged until the spawn call returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used here rather than errno.
        Log::tagged(LogLevel::Warning, "Native", "could not start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    Log::tagged(LogLevel::Info, "Native", "opening a " + schemeOf(url) + " address with " + program_);
    // The opener may run as long as the browser does; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
