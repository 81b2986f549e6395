/*
 * Serves HTTP/1.x with one loop thread that polls connections and judges request heads, and worker
 * threads that run the handlers and write the replies. A connection goes from waiting_ through
 * ready_ to a worker and, when kept alive, through returned_ back to waiting_, so one thread at a
 * time uses it. queueMutex_ guards the hand-over lists and serving_, countMutex_ the connection
 * counts; waiting_ belongs to the loop thread until stop() has joined it. bind() comes before
 * start(), and routes are read without a lock, so they must be registered before start() too.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace cloud {

// One client socket with what has been read from it but not yet served. The struct does not close
// fd itself; whoever drops the connection has to.
struct HttpServer::Connection {
    int fd = -1;
    std::string peer;
    std::string buffer;
    // Means the idle limit before the first byte, the request limit after it, and the end of
    // draining once the request is refused.
    Clock::time_point deadline;
    bool started = false;  // the first byte of the current request came
    bool parsed = false;   // its headers are in
    bool discard = false;  // refused: what still comes is read and dropped until the client closes
    // Offset of the first body byte, past the blank line. With bodyLength it tells where this
    // request ends and a pipelined one begins in the buffer.
    size_t headerEnd = 0;
    size_t bodyLength = 0;
};

namespace {

constexpr const char* kTag = "Http";

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        // Clients go by the number, so a status without a phrase here still works.
        default: return "Status";
    }
}

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char, which bytes from 0x80 up
    // can be.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

void setBlocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

std::string peerAddress(const sockaddr_storage& a) {
    char buf[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, buf, sizeof buf);
    } else if (a.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a).sin6_addr;
        // An IPv4 client on an IPv6 socket arrives as a mapped address whose last four bytes are
        // the IPv4 one. Printing those gives the client the same text, and so the same connection
        // count, on either kind of socket. Another family leaves the text empty.
        if (IN6_IS_ADDR_V4MAPPED(&in6)) ::inet_ntop(AF_INET, &in6.s6_addr[12], buf, sizeof buf);
        else ::inet_ntop(AF_INET6, &in6, buf, sizeof buf);
    }
    return buf;
}

// The head of a request: its line and headers, split.
struct Head {
    std::string method, target, version;
    std::vector<std::pair<std::string, std::string>> headers;
    bool ok = false;
};

bool isTokenChar(unsigned char c) {
    // strchr also finds the terminating zero, so '\0' would pass here; isToken() rules it out
    // first.
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isToken(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c != '\0' && isTokenChar(static_cast<unsigned char>(c)); });
}

// Strict on purpose: a proxy in front that reads a head differently (a folded
// line, a blank before a colon, a bare line feed) would frame the body
// differently too, and the rest of it would be answered as a request of its own.
Head parseHead(const std::string& text) {
    Head h;
    size_t pos = text.find("\r\n");
    const std::string line = text.substr(0, pos);
    // The first and last space split the line. "GET /a HTTP/1.1" has them at 3 and 6, leaving "/a"
    // as the target; with one space or none there are not three parts. A further space lands
    // inside the target and is refused below.
    const auto s1 = line.find(' '), s2 = line.rfind(' ');
    if (s1 == std::string::npos || s2 == s1) return h;
    h.method = line.substr(0, s1);
    h.target = line.substr(s1 + 1, s2 - s1 - 1);
    h.version = line.substr(s2 + 1);
    const bool targetOk = !h.target.empty() && std::none_of(h.target.begin(), h.target.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
    });
    // Eight characters ending in a digit admit HTTP/1.0 and HTTP/1.1, while "HTTP/2.0" or
    // "HTTP/1.10" makes the head bad.
    const bool versionOk = h.version.size() == 8 && h.version.rfind("HTTP/1.", 0) == 0 && std::isdigit(static_cast<unsigned char>(h.version[7]));
    if (!isToken(h.method) || !targetOk || !versionOk) return h;
    // Callers pass the head up to and including the last field's line end, without the blank line,
    // so the loop stops when nothing follows that line end.
    while (pos != std::string::npos && pos + 2 < text.size()) {
        const size_t start = pos + 2;
        pos = text.find("\r\n", start);
        const std::string field = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (field.empty()) break;
        // A lone CR, LF or NUL inside a field fails the whole head. The explicit length 3 keeps
        // the NUL in the search set.
        if (field.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return h;
        const auto colon = field.find(':');
        if (colon == std::string::npos || !isToken(field.substr(0, colon))) return h;  // also a folded line
        // Names are lowered here once, so every later lookup must ask in lowercase. Repeated
        // fields stay as separate entries, which declaredLength() relies on.
        h.headers.emplace_back(lower(field.substr(0, colon)), trim(field.substr(colon + 1)));
    }
    h.ok = true;
    return h;
}

// The body's length from every Content-Length field (0 without one; SIZE_MAX
// past what fits); false when they are not all the same run of digits.
bool declaredLength(const std::vector<std::pair<std::string, std::string>>& headers, size_t* length) {
    bool seen = false;
    std::string value;
    for (const auto& [k, v] : headers) {
        if (k != "content-length") continue;
        if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        // Repeats are compared as text, so "5" and "5" agree while "5" and "05" are refused.
        if (seen && v != value) return false;
        seen = true;
        value = v;
    }
    // Leading zeros do not count: "0005" leaves one digit and gives 5, while "000" or no field at
    // all gives 0. Up to 18 digits fit in 64 bits, so stoull cannot overflow; anything longer
    // becomes SIZE_MAX and fails any smaller body limit.
    const auto digits = value.find_first_not_of('0');
    if (digits == std::string::npos) {
        *length = 0;
    } else if (value.size() - digits > 18) {
        *length = SIZE_MAX;
    } else {
        *length = static_cast<size_t>(std::stoull(value.substr(digits)));
    }
    return true;
}

// Gives the first match. The pointer goes into the vector, so it is valid only while the headers
// stay unchanged.
const std::string* find(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name) {
    for (const auto& [k, v] : headers)
        if (k == name) return &v;
    return nullptr;
}

}  // namespace

const std::string* HttpRequest::header(const std::string& lowerName) const { return find(headers, lowerName); }

// Decodes one pass only, so "%2541" becomes "%41" and not "A". A '%' without two hex digits after
// it is kept as it is. hadNul is only ever set to true, so the caller starts it at false.
std::string HttpServer::percentDecode(const std::string& s, bool plusIsSpace, bool* hadNul) {
    std::string out;
    out.reserve(s.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. A '+' that came from "%2B" stays a plus,
            // since the branch for spaces sees only raw ones.
            c = static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            c = ' ';
        }
        if (c == '\0' && hadNul) *hadNul = true;
        out.push_back(c);
    }
    return out;
}

std::string HttpServer::loggable(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        // Control characters are written as hex, a line feed as "%0A", so a decoded path cannot
        // break a log entry into several lines. Bytes from 0x80 up pass unchanged.
        if (c < 0x20 || c == 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::map<std::string, std::string> HttpRequest::form() const { return HttpServer::parseForm(body); }
std::map<std::string, std::string> HttpRequest::queryFields() const { return HttpServer::parseForm(query); }

std::map<std::string, std::string> HttpServer::parseForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The last pair ends at body.size(), which moves start one past it and ends the loop.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // Split before decoding, so an encoded '&' or '=' stays part of its name or value.
            // Without '=' eq is npos: the whole pair is the name and the value is empty.
            auto name = HttpServer::percentDecode(pair.substr(0, eq), true);
            auto value = eq == std::string::npos ? std::string() : HttpServer::percentDecode(pair.substr(eq + 1), true);
            // emplace keeps the entry already there, so of "a=1&a=2" the field a is "1".
            fields.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return fields;
}

HttpServer::HttpServer(Limits limits) : limits_(limits) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::route(const std::string& method, const std::string& path, Handler handler) {
    // Registering the same method and path again replaces the earlier handler.
    routes_[{method, path}] = std::move(handler);
}

// Returns the port actually bound, which for port 0 is the one the system picked, or 0 on failure.
int HttpServer::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot resolve " + host);
        return 0;
    }
    int fd = -1;
    // A host may resolve to several addresses. Each is tried in turn until one can be both bound
    // and listened on; a failed socket is closed before the next try.
    for (auto* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                                               std::strerror(errno));
        return 0;
    }
    // accept() takes clients until none is left, which needs a listening socket that answers
    // EAGAIN instead of blocking the loop thread.
    setBlocking(fd, false);
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    listenFd_ = fd;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void HttpServer::start() {
    if (listenFd_ < 0 || running_) return;
    // Neither end may block: the loop drains the pipe until it is empty, and a writer facing a
    // full pipe can give up, because unread bytes already wake the loop.
    if (::pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot make the wake pipe");
        return;
    }
    running_ = true;
    loopThread_ = std::thread([this] { loop(); });
    for (int i = 0; i < std::max(1, limits_.workers); ++i) workers_.emplace_back([this] { work(); });
}

void HttpServer::stop() {
    // The exchange lets only one caller do the shutdown. When nothing was running, a socket that
    // was bound but never started still has to be closed.
    if (!running_.exchange(false)) {
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    wake();
    {
        // Under the lock, so no worker is between its look at running_ and its
        // wait; and a reply a client has stopped reading ends its write now.
        std::lock_guard<std::mutex> lock(queueMutex_);
        for (int fd : serving_) ::shutdown(fd, SHUT_RDWR);
    }
    queueCv_.notify_all();
    if (loopThread_.joinable()) loopThread_.join();
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
    // The threads are joined by now, so these lists need no lock. The descriptors are closed only
    // here because a number closed earlier could be reused while the loop still polls it.
    for (auto& [fd, c] : waiting_) ::close(c->fd);
    waiting_.clear();
    for (auto& c : ready_) ::close(c->fd);
    for (auto& c : returned_) ::close(c->fd);
    ready_.clear();
    returned_.clear();
    ::close(listenFd_);
    listenFd_ = -1;
    for (int& fd : wakeFds_) {
        ::close(fd);
        fd = -1;
    }
}

void HttpServer::wake() {
    const char b = 1;
    [[maybe_unused]] auto n = ::write(wakeFds_[1], &b, 1);
}

void HttpServer::closeConnection(const std::shared_ptr<Connection>& c) {
    ::close(c->fd);
    std::lock_guard<std::mutex> lock(countMutex_);
    // An entry goes with the client's last connection, so the map holds only clients connected
    // now.
    if (--perClient_[c->peer] <= 0) perClient_.erase(c->peer);
    --open_;
}

void HttpServer::answerAndClose(Connection& c, int status) {
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // Best effort and never blocking: the client may not be reading at all.
    [[maybe_unused]] auto n = ::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(c.fd, SHUT_WR);
}

void HttpServer::accept() {
    for (;;) {
        // Each pass takes one client, and the loop ends when accept4 fails, normally because no
        // one else is waiting.
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // The waiting client stays ready: without a pause the loop would spin on it.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                acceptPausedUntil_ = Clock::now() + std::chrono::milliseconds(100);
            return;
        }
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        c->peer = peerAddress(addr);
        // The lowest free number is taken, so the socket's own tells how many are open.
        rlimit files{};
        // With a limit of 1024 and 32 spare files, descriptor 1000 is refused, since 1000 + 32
        // reaches 1024. The spare numbers remain for files the replies open and for other parts of
        // the process.
        const bool nearFileLimit = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
                                   static_cast<rlim_t>(fd) + static_cast<rlim_t>(std::max(0, limits_.spareFiles)) >= files.rlim_cur;
        bool refused = false;
        {
            std::lock_guard<std::mutex> lock(countMutex_);
            // Without an uncapped_ callback every client is capped. The callback runs under
            // countMutex_, so it must not close connections of this server.
            const bool capped = !uncapped_ || !uncapped_(c->peer);
            refused = nearFileLimit || open_ >= limits_.maxConnections ||
                      (capped && perClient_[c->peer] >= limits_.connectionsPerClient);
            if (!refused) {
                ++perClient_[c->peer];
                ++open_;
            } else if (perClient_[c->peer] == 0) {
                // The lookup itself created a zero entry; removing it keeps refused clients from
                // growing the map.
                perClient_.erase(c->peer);
            }
        }
        if (refused) {
            answerAndClose(*c, 503);
            ::close(fd);
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Bounds each blocking send in a worker, so a client that stops reading makes sendAll()
        // fail instead of holding the worker.
        timeval tv{limits_.writeTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        c->deadline = Clock::now() + std::chrono::seconds(limits_.idleSeconds);
        waiting_[fd] = std::move(c);
    }
}

// Reads what has arrived into the buffer; false means the client closed its side or the socket
// failed, and the caller must drop the connection.
bool HttpServer::readable(Connection& c) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return false;
        }
        if (c.discard) continue;
        if (!c.started) {
            c.started = true;
            // Set at the first byte and not extended by later ones, so a client that sends one
            // byte at a time still runs out of time.
            c.deadline = Clock::now() + std::chrono::seconds(limits_.requestDeadlineSeconds);
        }
        c.buffer.append(chunk, static_cast<size_t>(n));
        // Stopping early loses nothing: poll reports the socket again while unread bytes remain.
        // The buffer therefore passes the end of the request by less than one chunk.
        if (c.parsed) {
            // placeholder
            if (c.buffer.size() >= c.headerEnd + c.bodyLength) break;
        } else if (const size_t from = c.buffer.size() - static_cast<size_t>(n);
                   c.buffer.find("\r\n\r\n", from > 3 ? from - 3 : 0) != std::string::npos ||
                   c.buffer.size() > limits_.maxHeaderBytes) {
            break;  // the head is in (or too long): judged before more is read
        }
    }
    return true;
}

void HttpServer::loop() {
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Connection>> polled;
    while (running_) {
        fds.clear();
        polled.clear();
        // The list is rebuilt on every pass in a fixed order: the wake pipe at 0, the listening
        // socket at 1, and polled[i] at i + 2.
        fds.push_back({wakeFds_[0], POLLIN, 0});
        auto now = Clock::now();
        auto next = now + std::chrono::seconds(1);
        // During a pause the listening socket stays in the list with no events asked for, so the
        // positions of the others do not shift.
        fds.push_back({listenFd_, static_cast<short>(now >= acceptPausedUntil_ ? POLLIN : 0), 0});
        if (now < acceptPausedUntil_) next = std::min(next, acceptPausedUntil_);
        for (auto& [fd, c] : waiting_) {
            fds.push_back({fd, POLLIN, 0});
            polled.push_back(c);
            next = std::min(next, c->deadline);
        }
        // The wait ends at the nearest deadline and lasts at most a second; a deadline already
        // past gives 0, as a negative timeout would make poll wait without end.
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
        ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, waitMs)));
        if (!running_) break;

        if (fds[0].revents & POLLIN) {
            char drain[256];
            while (::read(wakeFds_[0], drain, sizeof drain) > 0) {
            }
        }
        // Connections handed back by workers were not in this poll, so they join waiting_ here and
        // are first polled on the next pass.
        std::vector<std::shared_ptr<Connection>> back;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            back.swap(returned_);
        }
        std::vector<std::shared_ptr<Connection>> check;
        for (auto& c : back) {
            // The worker has cut its own request off the buffer, so any bytes left belong to the
            // next one. They may be a complete request, and poll would not report bytes already
            // read; hence the check list.
            c->started = !c->buffer.empty();
            c->parsed = false;
            c->deadline = Clock::now() + std::chrono::seconds(c->started ? limits_.requestDeadlineSeconds : limits_.idleSeconds);
            waiting_[c->fd] = c;
            if (c->started) check.push_back(c);  // a pipelined request already in
        }
        if (fds[1].revents & POLLIN) accept();

        // Runs over the polled snapshot, not waiting_, which has gained returned and new
        // connections since and would no longer match the positions in fds.
        for (size_t i = 0; i < polled.size(); ++i) {
            if (!fds[i + 2].revents) continue;
            auto& c = polled[i];
            if (!readable(*c)) {
                waiting_.erase(c->fd);
                closeConnection(c);
                continue;
            }
            check.push_back(c);
        }
        for (auto& c : check) {
            if (!waiting_.count(c->fd) || c->discard) continue;
            int refuse = 0;
            if (!c->parsed) {
                const auto end = c->buffer.find("\r\n\r\n");
                if (end == std::string::npos) {
                    if (c->buffer.size() > limits_.maxHeaderBytes) refuse = 431;
                } else if (end > limits_.maxHeaderBytes) {
                    refuse = 431;
                } else {
                    // The slice keeps the last field's line end and drops the blank line. With the
                    // terminator found at 40, the head is 42 bytes and the body starts at 44.
                    const Head head = parseHead(c->buffer.substr(0, end + 2));
                    c->headerEnd = end + 4;
                    c->bodyLength = 0;
                    size_t declared = 0;
                    // Chunked bodies are not read, so any Transfer-Encoding is answered 411 and
                    // Content-Length alone decides where a body ends.
                    if (!head.ok) refuse = 400;
                    else if (find(head.headers, "transfer-encoding")) refuse = 411;
                    else if (!declaredLength(head.headers, &declared)) refuse = 400;
                    else if (declared > limits_.maxBodyBytes) refuse = 413;
                    if (!refuse) {
                        c->bodyLength = declared;
                        c->parsed = true;
                        // A client that waits for leave to send its body gets it now.
                        const auto* expect = find(head.headers, "expect");
                        // Skipped when the whole body is already in, as the client did not wait
                        // for leave.
                        if (expect && lower(*expect) == "100-continue" && c->bodyLength > 0 &&
                            c->buffer.size() < c->headerEnd + c->bodyLength) {
                            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                            [[maybe_unused]] auto n = ::send(c->fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                        }
                    }
                }
            }
            if (refuse) {
                // Answered from the head alone: an oversized body is never
                // kept. The rest is drained for a moment so the client, still
                // sending, reads the answer instead of a reset.
                answerAndClose(*c, refuse);
                c->discard = true;
                // Together with discard this makes the deadline below close the connection
                // silently, without a 408 after the answer already sent.
                c->started = false;
                c->buffer.clear();
                c->buffer.shrink_to_fit();
                c->deadline = Clock::now() + std::chrono::seconds(2);
                continue;
            }
            if (c->parsed && c->buffer.size() >= c->headerEnd + c->bodyLength) {
                // Taken out of waiting_ before it is queued, so the loop neither polls nor times
                // out a connection a worker owns.
                waiting_.erase(c->fd);
                {
                    std::lock_guard<std::mutex> lock(queueMutex_);
                    ready_.push_back(c);
                }
                queueCv_.notify_one();
            }
        }

        now = Clock::now();
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->second->deadline > now) {
                ++it;
                continue;
            }
            auto c = it->second;
            // Only a client that began a request is told it was too slow; an idle connection is
            // just closed.
            if (c->started) answerAndClose(*c, 408);
            it = waiting_.erase(it);
            closeConnection(c);
        }
    }
}

void HttpServer::work() {
    for (;;) {
        std::shared_ptr<Connection> c;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queueCv_.wait(lock, [this] { return !running_ || !ready_.empty(); });
            // Tested before the queue, so requests still queued at shutdown are not served; stop()
            // closes their connections.
            if (!running_) return;
            c = ready_.front();
            ready_.pop_front();
            // Listed in the same locked step that takes it from the queue, so stop() finds it
            // either in ready_ or in serving_.
            serving_.insert(c->fd);
        }
        // sendAll() counts on a blocking socket, where the send timeout applies. The loop needs it
        // non-blocking again before it reads from it.
        setBlocking(c->fd, true);
        bool keep = serve(*c, c->headerEnd, c->bodyLength);
        setBlocking(c->fd, false);
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            // Removed before the descriptor is closed, or stop() could shut down an unrelated
            // socket that got the same number.
            serving_.erase(c->fd);
            keep = keep && running_;
            if (keep) returned_.push_back(c);
        }
        // A returned connection is not being polled, so the loop has to be woken or it would
        // notice it only when its current wait ends.
        if (!keep) closeConnection(c);
        else wake();
    }
}

bool HttpServer::sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A send that timed out reports EAGAIN and ends here as a failure, as does a closed
        // connection. Part of the data may have gone out by then, so the connection cannot be used
        // for another reply.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool HttpServer::serve(Connection& c, size_t headerEnd, size_t bodyLength) {
    // The same slice the loop accepted, parsed again because only the two lengths were kept.
    const Head head = parseHead(c.buffer.substr(0, headerEnd - 2));
    HttpRequest req;
    req.method = head.method;
    req.headers = head.headers;
    req.peer = c.peer;
    req.body = c.buffer.substr(headerEnd, bodyLength);
    // Exactly this request is removed; bytes of a pipelined one move to the front for the loop to
    // find.
    c.buffer.erase(0, headerEnd + bodyLength);

    const auto q = head.target.find('?');
    bool nul = false;
    // Split at '?' before decoding, so an encoded "%3F" stays in the path. Without a query q is
    // npos and the whole target is the path.
    req.rawPath = head.target.substr(0, q);
    req.path = percentDecode(req.rawPath, false, &nul);
    if (q != std::string::npos) req.query = head.target.substr(q + 1);

    const auto* connection = req.header("connection");
    const std::string conn = connection ? lower(*connection) : "";
    // HTTP/1.1 keeps the connection unless told to close it, while HTTP/1.0 keeps it only on
    // request.
    bool keep = head.version == "HTTP/1.1" ? conn != "close" : conn == "keep-alive";

    HttpResponse res;
    const bool isHead = req.method == "HEAD";
    // Targets that are not a plain path, such as "*" or a full URL, end here, as does a path
    // holding a NUL, which would cut it short wherever it is used as a C string.
    if (nul || req.path.empty() || req.path[0] != '/') {
        res.status = 400;
    } else {
        // HEAD runs the GET handler; its body is held back further down, while Content-Length
        // still tells its size.
        auto it = routes_.find({isHead ? std::string("GET") : req.method, req.path});
        try {
            // An exact route wins, then the first matching prefix in list order, then the fallback
            // for GET and HEAD. Otherwise a path known under another method gives 405, an unknown
            // one 404.
            const Handler* prefixed = nullptr;
            for (const auto& [prefix, h] : prefixRoutes_)
                if (!prefixed && req.path.compare(0, prefix.size(), prefix) == 0) prefixed = &h;
            if (it != routes_.end()) it->second(req, res);
            else if (prefixed) (*prefixed)(req, res);
            else if ((req.method == "GET" || isHead) && fallback_) fallback_(req, res);
            else {
                bool other = false;
                for (const auto& [key, h] : routes_) other = other || key.second == req.path;
                res.status = other ? 405 : 404;
            }
        } catch (const std::exception& e) {
            engine::Log::tagged(engine::LogLevel::Error, kTag, loggable(req.path) + ": " + e.what());
            // Whatever the handler had filled in before it threw is dropped, so half an answer is
            // not sent with the 500.
            res = HttpResponse{};
            res.status = 500;
        }
    }

    int file = -1;
    uint64_t length = res.body.size();
    if (!res.file.empty()) {
        // O_NOFOLLOW makes a symbolic link as the last part of the path fail. Type and size are
        // then taken from the open descriptor, so they describe the very file that is sent.
        file = ::open(res.file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat st {};
        if (file < 0 || ::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (file >= 0) ::close(file);
            file = -1;
            res = HttpResponse{};
            res.status = 404;
            length = 0;
        } else {
            length = static_cast<uint64_t>(st.st_size);
        }
    }
    if (logger_) logger_(req, res);

    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + reason(res.status) + "\r\n";
    if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(length) + "\r\n";
    out += keep ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    bool sent = true;
    // An open file takes the place of res.body, and its content follows in chunks after the head.
    if (!isHead && file < 0) out += res.body;
    sent = sendAll(c.fd, out.data(), out.size());
    if (file >= 0) {
        // A chunk at a time, so a download costs a buffer, not the file.
        std::vector<char> chunk(64 * 1024);
        uint64_t left = isHead ? 0 : length;
        while (sent && left > 0) {
            const ssize_t n = ::read(file, chunk.data(), static_cast<size_t>(std::min<uint64_t>(chunk.size(), left)));
            // The file became shorter than the length announced. Closing the connection is the
            // only way left to show that the body is incomplete.
            if (n <= 0) {
                sent = false;
                break;
            }
            sent = sendAll(c.fd, chunk.data(), static_cast<size_t>(n));
            // Counting down from the announced length also stops a file that grew meanwhile from
            // running past it.
            left -= static_cast<uint64_t>(n);
        }
        ::close(file);
    }
    return sent && keep;
}

}  // namespace cloud
