/*
 * Passes a link from a second launch to the running app over a Unix stream socket. pathFor derives
 * the path from the data folder; the sender calls handOver, which writes the link and a newline
 * and waits for the reply. The running side binds in listen, which also registers the listener as
 * an input-phase system, and from then on poll accepts, reads and answers without blocking until
 * stop. Half-read connections wait in pending_ from frame to frame.
 */
#include "engine/native/desktop/LinkSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include <nettle/sha2.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "DeepLink";
constexpr double kPendingSeconds = 2;

bool fill(sockaddr_un& a, const std::string& path) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    // The path must leave room for a final zero, which the memset has already written: a 108-byte
    // sun_path holds at most 107 characters.
    if (path.empty() || path.size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, path.c_str(), path.size());
    return true;
}

std::string shortHash(const std::string& text) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t d[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof d, d);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Eight digest bytes give 16 hex digits, high half first (0xA7 becomes "a7"), which keeps the
    // socket path short.
    for (int i = 0; i < 8; ++i) {
        out.push_back(hex[d[i] >> 4]);
        out.push_back(hex[d[i] & 15]);
    }
    return out;
}

// Connected to the app at `path`; -1 when nothing listens there.
int connectTo(const std::string& path) {
    sockaddr_un a;
    if (!fill(a, path)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The kernel records these credentials at connect time, so the sender cannot choose them; a failed
// query counts as another user.
bool sameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

}  // namespace

std::string LinkSocket::pathFor(const std::string& dataDir) {
    std::error_code ec;
    // Different spellings of one folder, such as "a/../b" and "b", must hash to the same socket
    // name.
    const std::string data = std::filesystem::weakly_canonical(dataDir, ec).string();
    std::string path;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) {
        // One socket per data folder, so two learners' folders never meet.
        path = std::string(runtime) + "/quillamo-" + shortHash(ec ? dataDir : data) + ".sock";
    } else {
        const std::string dir = dataDir + "/run";
        std::filesystem::create_directories(dir, ec);
        if (::chmod(dir.c_str(), 0700) != 0) {
            Log::tagged(LogLevel::Warning, kTag, "cannot make the link folder " + dir + " private");
            return {};
        }
        path = dir + "/link.sock";
    }
    sockaddr_un probe;
    if (!fill(probe, path)) {
        Log::tagged(LogLevel::Warning, kTag, "the link socket's path is too long: " + path);
        return {};
    }
    return path;
}

bool LinkSocket::handOver(const std::string& path, const std::string& url, double timeoutSeconds) {
    if (url.size() > kMaxLink || url.find('\n') != std::string::npos) return false;
    const int fd = connectTo(path);
    if (fd < 0) return false;
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeoutSeconds);
    // The fraction becomes microseconds: 2.5 gives 2 s and 500000 us.
    tv.tv_usec = static_cast<suseconds_t>((timeoutSeconds - static_cast<double>(tv.tv_sec)) * 1e6);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    const std::string line = url + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the process.
    bool ok = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    char reply[8] = {};
    ok = ok && ::recv(fd, reply, sizeof reply - 1, 0) >= 2 && std::strncmp(reply, "ok", 2) == 0;
    ::close(fd);
    return ok;
}

LinkSocketListener::~LinkSocketListener() { stop(); }

bool LinkSocketListener::listen(Engine& engine, const std::string& path, std::function<void(const std::string&)> onLink) {
    // Listening again first gives up the earlier socket and engine registration.
    stop();
    sockaddr_un a;
    if (!fill(a, path)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Gives the socket file mode 0600 from the moment bind creates it. The mask belongs to the
    // whole process, so each path out restores it.
    const mode_t old = ::umask(0177);
    int rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (rc != 0 && errno == EADDRINUSE) {
        // Left behind by an app that ended without cleaning up, or another
        // one running on this data folder.
        if (const int other = connectTo(path); other >= 0) {
            ::close(other);
            ::umask(old);
            ::close(fd);
            Log::tagged(LogLevel::Warning, kTag, "another copy of the app takes the links of this data folder");
            return false;
        }
        // Nothing answered, so the file is stale. Only a socket is removed; an ordinary file or a
        // symlink stays, and the second bind then fails.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ::umask(old);
    if (rc != 0 || ::listen(fd, 8) != 0) {
        Log::tagged(LogLevel::Warning, kTag, std::string("cannot listen for links: ") + std::strerror(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    onLink_ = std::move(onLink);
    engine_ = &engine;
    engine.addSystem(Phase::Input, this);
    return true;
}

// May be called repeatedly. fd_ is set only once listen() has succeeded, so a failed attempt never
// unlinks another app's socket here.
void LinkSocketListener::stop() {
    for (auto& p : pending_) ::close(p.fd);
    pending_.clear();
    if (engine_) engine_->removeSystem(this);
    engine_ = nullptr;
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    fd_ = -1;
}

void LinkSocketListener::onPhase(Phase phase) {
    if (phase == Phase::Input) poll();
}

void LinkSocketListener::poll() {
    if (fd_ < 0) return;
    const auto now = std::chrono::steady_clock::now();
    // Takes every waiting connection; the non-blocking socket ends the loop with an error once the
    // queue is empty.
    for (int c; (c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        if (!sameUser(c)) {
            Log::tagged(LogLevel::Warning, kTag, "refused a link from another user");
            ::close(c);
            continue;
        }
        pending_.push_back({c, {}, now});
    }
    std::vector<std::string> links;
    for (auto it = pending_.begin(); it != pending_.end();) {
        char buf[1024];
        bool done = false, drop = false;
        for (ssize_t n;;) {
            n = ::recv(it->fd, buf, sizeof buf, 0);
            if (n == 0) {
                // The sender closed: what it sent is the whole link.
                done = !it->text.empty();
                drop = !done;
                break;
            }
            if (n < 0) {
                // No data yet, or an interrupted call, keeps the connection for the next frame;
                // other errors drop it.
                drop = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
                break;
            }
            it->text.append(buf, static_cast<size_t>(n));
            // The extra byte is the newline: a 4096-byte link with its newline makes 4097 and
            // passes.
            if (it->text.size() > LinkSocket::kMaxLink + 1) {
                drop = true;
                break;
            }
            if (it->text.find('\n') != std::string::npos) {
                done = true;
                break;
            }
        }
        // A sender that stays silent is given up after two seconds, so it cannot hold a descriptor
        // for good.
        if (!done && !drop && std::chrono::duration<double>(now - it->since).count() > kPendingSeconds) drop = true;
        if (done) {
            // Without a newline find gives npos, and min then takes the whole text.
            links.push_back(it->text.substr(0, std::min(it->text.find('\n'), it->text.size())));
            ::send(it->fd, "ok\n", 3, MSG_NOSIGNAL);
        }
        if (done || drop) {
            if (drop) Log::tagged(LogLevel::Warning, kTag, "dropped an unfinished or oversized link");
            ::close(it->fd);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers run after the loop because one that calls stop() clears pending_, which would break
    // the iteration.
    for (const auto& link : links)
        if (onLink_) onLink_(link);
}

}  // namespace engine
