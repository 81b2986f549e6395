#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cloud {

struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded
    std::string rawPath;  // as sent, before decoding (a %2F stays inside its segment)
    std::string query;  // as sent
    std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
    std::string body;
    std::string peer;   // the TCP peer's address

    const std::string* header(const std::string& lowerName) const;
    // The fields of a URL-encoded form body (the first of a repeated name).
    std::map<std::string, std::string> form() const;
    std::map<std::string, std::string> queryFields() const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // When set, the file is streamed in chunks instead of `body`.
    std::filesystem::path file;
    uint64_t fileSize = 0;
};

// A small HTTP/1.1 server made for hostile networks: one thread waits on every
// connection that is still sending its request, so a slow client holds no
// worker; a request (headers and body) has one deadline; a client address
// holds a few connections at most; a body over the limit is answered 413 from
// its declared length, before it is read. Only complete requests reach the
// worker threads.
class HttpServer {
public:
    struct Limits {
        size_t maxBodyBytes = 32u << 20;
        size_t maxHeaderBytes = 16 * 1024;
        int requestDeadlineSeconds = 30;  // from the first byte of a request to its last
        int idleSeconds = 60;             // a kept-alive connection waiting for its next request
        int writeTimeoutSeconds = 30;     // per send of a reply
        int connectionsPerClient = 8;
        int maxConnections = 2048;
        // Open files kept free for the server's own work (the store, a static
        // file per worker, logs): nearer the process's limit a client is refused.
        int spareFiles = 100;
        int workers = 16;
    };
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    using Logger = std::function<void(const HttpRequest&, const HttpResponse&)>;

    explicit HttpServer(Limits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Exact path and method ("GET" also answers "HEAD").
    void route(const std::string& method, const std::string& path, Handler handler);
    // Any method on a path that starts with `prefix`, when no exact route matched.
    void routePrefix(const std::string& prefix, Handler handler) { prefixRoutes_.emplace_back(prefix, std::move(handler)); }
    // GET and HEAD requests no route matched.
    void fallback(Handler handler) { fallback_ = std::move(handler); }
    void logger(Logger logger) { logger_ = std::move(logger); }
    // Peers that hold connections for many clients (a trusted proxy).
    void uncapped(std::function<bool(const std::string& peer)> isUncapped) { uncapped_ = std::move(isUncapped); }

    // Binds (port 0: any free one); answers the port, or 0 (logged).
    int bind(const std::string& host, int port);
    void start();
    void stop();

    static std::string percentDecode(const std::string& s, bool plusIsSpace, bool* hadNul = nullptr);
    static std::map<std::string, std::string> parseForm(const std::string& text);
    // A decoded path as a log line may hold it: control bytes (a line break, a
    // terminal escape) in percent form again, so a path cannot forge lines.
    static std::string loggable(const std::string& path);

private:
    struct Connection;
    using Clock = std::chrono::steady_clock;

    void loop();
    void work();
    void accept();
    // Reads what the socket holds; false when the connection is done with.
    bool readable(Connection& c);
    // Answers a complete request at the head of c's buffer (worker thread).
    bool serve(Connection& c, size_t headerEnd, size_t bodyLength);
    bool sendAll(int fd, const char* data, size_t size);
    void answerAndClose(Connection& c, int status);
    void closeConnection(const std::shared_ptr<Connection>& c);
    void wake();

    Limits limits_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<std::pair<std::string, Handler>> prefixRoutes_;
    Handler fallback_;
    Logger logger_;
    std::function<bool(const std::string&)> uncapped_;

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::atomic<bool> running_{false};
    Clock::time_point acceptPausedUntil_{};  // after running out of files
    std::thread loopThread_;
    std::vector<std::thread> workers_;

    // Owned by the loop thread: connections waiting for (more of) a request.
    std::unordered_map<int, std::shared_ptr<Connection>> waiting_;
    std::mutex countMutex_;
    std::unordered_map<std::string, int> perClient_;
    int open_ = 0;

    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    std::deque<std::shared_ptr<Connection>> ready_;     // complete requests for the workers
    std::vector<std::shared_ptr<Connection>> returned_;  // kept-alive, back to the loop
    std::unordered_set<int> serving_;                    // sockets a worker is answering
};

}  // namespace cloud
