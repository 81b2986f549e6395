#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Engine.h"

namespace engine {

class WebRequest;

// The engine's HTTP transfers: one libcurl multi handle, advanced once a frame
// in the input phase without ever waiting, so many requests can be in flight
// while the game runs. Completion callbacks run in that phase too.
// Reached through Engine::current().service<WebClient>(); requests find it
// themselves in WebRequest::send().
class WebClient final : public Service, public System {
public:
    WebClient();
    ~WebClient() override;

    // A reply body above this many bytes fails the request ("reply too
    // large") as soon as the length is known or the bytes pass it.
    uint64_t maxBodyBytes() const { return maxBodyBytes_; }
    void setMaxBodyBytes(uint64_t bytes) { maxBodyBytes_ = bytes; }
    // Bound on connecting, also for requests without a time-out.
    double connectTimeoutSeconds() const { return connectTimeout_; }
    void setConnectTimeoutSeconds(double seconds) { connectTimeout_ = seconds; }
    int maxRedirects() const { return maxRedirects_; }
    void setMaxRedirects(int n) { maxRedirects_ = n < 0 ? 0 : n; }
    // Sent unless a request sets its own User-Agent header.
    const std::string& userAgent() const { return userAgent_; }
    void setUserAgent(std::string ua) { userAgent_ = std::move(ua); }

    size_t inFlight() const { return active_.size(); }

    void onPhase(Phase phase) override;
    // Requests in flight are polled every frame.
    double secondsUntilNeeded() const override { return active_.empty() && completed_.empty() ? kNeverNeeded : 0; }

private:
    friend class WebRequest;
    // Hands an accepted request to libcurl; false (with the error set on the
    // request) when libcurl would not take it.
    bool start(const std::shared_ptr<WebRequest>& request);
    void abort(WebRequest& request);
    // Runs the callback of a finished request on the next input phase.
    void queueCompletion(std::shared_ptr<WebRequest> request);
    void collectFinished();

    Engine* engine_ = nullptr;
    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active_;
    std::vector<std::shared_ptr<WebRequest>> completed_;
    uint64_t maxBodyBytes_ = 256ull * 1024 * 1024;
    double connectTimeout_ = 30;
    int maxRedirects_ = 5;
    std::string userAgent_ = "Quillamo";
};

}  // namespace engine
