#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/web/WebForm.h"


struct sha256_ctx;

namespace engine {

class WebClient;

enum class WebResult {
    InProgress,
    Success,          // a 2xx reply arrived whole
    ConnectionError,  // no reply: DNS, connect, TLS, time-out, reply too large, ...
    ProtocolError,    // a reply arrived with a status outside 2xx
    Refused,          // the address, a header or a redirect broke the policy
    Aborted,
};

// One HTTP exchange, driven by the frame loop through the WebClient service.
// Made by the static helpers, configured, then send(); a routine can
// `co_await request;` until it is done. Every request finishes exactly once,
// whatever the outcome, and then runs its completion callback on the main
// thread during a frame (never inside send()).
//
// Policy: https is checked against the system's certificates and the host
// name; plain http goes only to loopback hosts; redirects are followed only
// to https; other schemes are refused. Log lines name the method, the host
// and the path, never a query or a body.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> get(std::string url, Headers headers = {});
    // POST of a form, as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> put(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> patch(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> del(std::string url, std::string body = {}, std::string contentType = {});
    // Any method with an optional body ("" content type sends none).
    static std::shared_ptr<WebRequest> create(std::string method, std::string url, std::string body = {},
                                              std::string contentType = {});

    WebRequest(std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Before send(). A header with CR or LF in it is refused at send().
    WebRequest& setHeader(std::string name, std::string value);
    // Real seconds for the whole exchange (network time, not game time); 0,
    // the default, means no limit, though connecting is still bounded by
    // WebClient::connectTimeoutSeconds().
    WebRequest& setTimeout(double seconds);
    WebRequest& onComplete(Callback callback);
    // Before send(): the reply's bytes go to the file at `path` as they
    // arrive (its SHA-256 computed on the way) instead of into body(), so a
    // large download keeps memory flat. The file is there only after a
    // success, for the caller to check and move; any other end, and a
    // request dropped before its end, leaves no file behind.
    WebRequest& saveTo(std::string path);
    const std::string& savePath() const { return savePath_; }
    // Lower-case hex SHA-256 of the saved reply, once it succeeded.
    const std::string& savedSha256() const { return savedSha256_; }

    // Starts the exchange on the current engine's WebClient. A request that
    // breaks the policy is done at once with result Refused.
    void send();
    // Stops it; it finishes as Aborted (its callback still runs, next frame).
    void abort();

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    bool sent() const { return sent_; }
    bool isDone() const { return result_ != WebResult::InProgress; }
    bool succeeded() const { return result_ == WebResult::Success; }
    WebResult result() const { return result_; }
    // The HTTP status of the last reply, 0 when none arrived.
    long status() const { return status_; }
    // The reply's bytes (also for a non-2xx reply).
    const std::string& body() const { return body_; }
    // Empty on success; otherwise what went wrong, fit for a log line.
    const std::string& error() const { return error_; }
    // A header of the last reply, by case-insensitive name; "" when absent.
    std::string responseHeader(std::string_view name) const;

    // 0..1 of the reply body; 1 once it succeeded. Stays 0 while the length
    // is unknown.
    double progress() const;
    uint64_t bytesReceived() const { return received_; }
    // -1 while the reply has not said its length.
    int64_t bytesExpected() const { return expected_; }

private:
    friend class WebClient;
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void finish(WebResult result, std::string error);
    void releaseHandles();
    std::string describe() const;
    // The file of a saved reply: begun afresh for each reply, closed (and
    // removed unless the request succeeded) at the end.
    bool beginSaving();
    void endSaving(bool keep);

    std::string method_;
    std::string url_;
    Headers headers_;
    std::string requestBody_;
    bool hasBody_ = false;
    double timeout_ = 0;
    Callback callback_;

    bool sent_ = false;
    WebResult result_ = WebResult::InProgress;
    long status_ = 0;
    std::string body_;
    std::string error_;
    Headers responseHeaders_;
    uint64_t received_ = 0;
    int64_t expected_ = -1;
    uint64_t maxBody_ = 0;
    bool tooLarge_ = false;
    std::string logName_;
    std::string savePath_;
    std::string savedSha256_;
    std::FILE* saveFile_ = nullptr;
    std::unique_ptr<sha256_ctx> saveDigest_;
    bool saveFailed_ = false;

    WebClient* client_ = nullptr;
    CURL* easy_ = nullptr;
    CURLU* parsedUrl_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::unique_ptr<char[]> errorBuffer_;
};

}  // namespace engine
