/*
 * Drives HTTP transfers through one libcurl multi handle during the input phase. start() gives a
 * request an easy handle and lists it in active_; collectFinished() advances the transfers,
 * records the result of those that ended and moves them to completed_; onPhase() then runs the
 * callbacks. Failed starts and aborts pass through completed_ too, so no callback runs from inside
 * send() or abort(). The shared pointers in both lists keep a request alive while libcurl holds a
 * raw pointer to it or its callback is pending.
 */
#include "engine/web/WebClient.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

namespace engine {
namespace {

// libcurl's global set-up belongs to the process, while a client belongs to an engine, so a second
// client must not repeat it.
std::once_flag g_curlInit;

// Rounds to the nearest millisecond: 1.5 s gives 1500 and 0.0004 s gives 0.
long millis(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

WebClient::WebClient() {
    std::call_once(g_curlInit, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::tagged(LogLevel::Error, "Web", "libcurl could not be initialised; every request will fail");
    });
    multi_ = curl_multi_init();
    if (!multi_) Log::tagged(LogLevel::Error, "Web", "libcurl gave no transfer set; every request will fail");
    // Remembered so that the destructor unregisters from the same engine.
    engine_ = &Engine::current();
    engine_->addSystem(Phase::Input, this);
}

WebClient::~WebClient() {
    engine_->removeSystem(this);
    // The engine is going away: transfers stop and no callback runs, since
    // what they would touch is being torn down.
    for (auto& r : active_) {
        // An easy handle must leave the multi handle before it is cleaned up, and all of them
        // before curl_multi_cleanup() below.
        if (r->easy_) curl_multi_remove_handle(multi_, r->easy_);
        r->releaseHandles();
        r->result_ = WebResult::Aborted;
        r->error_ = "the engine shut down";
    }
    active_.clear();
    completed_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

bool WebClient::start(const std::shared_ptr<WebRequest>& request) {
    WebRequest& r = *request;
    // The early exits all end here: handles are freed, the error is recorded and the request is
    // queued, so its callback runs as it would after a transfer.
    auto fail = [&](const std::string& why) {
        r.releaseHandles();
        r.finish(WebResult::ConnectionError, why);
        queueCompletion(request);
        return false;
    };
    if (!multi_) return fail("libcurl is not available");
    r.easy_ = curl_easy_init();
    r.parsedUrl_ = curl_url();
    if (!r.easy_ || !r.parsedUrl_) return fail("libcurl could not make a transfer");
    if (curl_url_set(r.parsedUrl_, CURLUPART_URL, r.url_.c_str(), 0) != CURLUE_OK)
        return fail("the address cannot be parsed");
    const auto parsed = WebUrl::parse(r.url_);
    const bool loopbackHttp = parsed && parsed->scheme == "http" && parsed->isLoopback();

    CURL* h = r.easy_;
    r.errorBuffer_ = std::make_unique<char[]>(CURL_ERROR_SIZE);
    r.errorBuffer_[0] = '\0';
    // The handle parsed above is the one fetched, so the checked host is the real one.
    curl_easy_setopt(h, CURLOPT_CURLU, r.parsedUrl_);
    curl_easy_setopt(h, CURLOPT_PRIVATE, &r);
    // Keeps libcurl from using signals for its time-outs, which do not mix with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes into this buffer during the transfer, so the request owns it and it has to
    // outlive the easy handle.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, r.errorBuffer_.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http,https" : "https");
    // Holds for loopback requests too: a redirect from one to another plain http address ends the
    // transfer, and collectFinished() reports it as refused.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, maxRedirects_ > 0 ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects_));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Loopback traffic never leaves the machine, whatever proxy the environment names.
    if (loopbackHttp) curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, millis(connectTimeout_));
    // To libcurl 0 means no limit, so a tiny time-out that rounds to 0 is raised to 1 ms.
    if (r.timeout_ > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, millis(r.timeout_)));
    // Catches a length announced up front; onBody() counts the bytes of replies that announce
    // none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBody_));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WebRequest::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &WebRequest::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &r);
    if (!userAgent_.empty()) curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent_.c_str());

    if (r.method_ == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (r.method_ == "HEAD") {
        // With just a custom method name libcurl would wait for a body, which a HEAD reply does
        // not carry.
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (r.method_ != "POST") {
        // POST needs no branch: create() sets hasBody_ for it, and CURLOPT_POSTFIELDS below turns
        // the handle into a POST. Other methods, such as PUT, use the same body path under their
        // own name.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
    }
    if (r.hasBody_) {
        // Without the size libcurl would measure the body with strlen() and cut it at a zero byte.
        // The data is not copied, so requestBody_ must stay unchanged until the transfer ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.requestBody_.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.requestBody_.data());
    }

    // No "Expect: 100-continue": it would hold a large body back for a second.
    r.headerList_ = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : r.headers_) {
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* next = curl_slist_append(r.headerList_, line.c_str());
        // A failed append leaves the old list intact, and headerList_ still points to it, so
        // fail() can free it.
        if (!next) return fail("out of memory for the headers");
        r.headerList_ = next;
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, r.headerList_);

    if (curl_multi_add_handle(multi_, h) != CURLM_OK) return fail("libcurl would not start the transfer");
    // Listed after libcurl took the handle, so the entries of active_ are attached to multi_.
    active_.push_back(request);
    return true;
}

void WebClient::abort(WebRequest& request) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &request; });
    if (it == active_.end()) return;
    // The list may hold the last reference; this copy keeps `request` valid past the erase.
    std::shared_ptr<WebRequest> keep = *it;
    active_.erase(it);
    if (request.easy_) curl_multi_remove_handle(multi_, request.easy_);
    request.releaseHandles();
    request.finish(WebResult::Aborted, "aborted");
    queueCompletion(std::move(keep));
}

void WebClient::queueCompletion(std::shared_ptr<WebRequest> request) { completed_.push_back(std::move(request)); }

void WebClient::collectFinished() {
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) return;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p->easy_ == m->easy_handle; });
        // Copied now, because the message is no longer valid once its handle is removed.
        const CURLcode code = m->data.result;
        if (it == active_.end()) {
            curl_multi_remove_handle(multi_, m->easy_handle);
            continue;
        }
        std::shared_ptr<WebRequest> request = *it;
        active_.erase(it);
        WebRequest& r = *request;
        long status = 0;
        // Status and error text are read before releaseHandles() destroys the handle. The status
        // stays 0 when no reply came.
        curl_easy_getinfo(r.easy_, CURLINFO_RESPONSE_CODE, &status);
        r.status_ = status;
        std::string detail = r.errorBuffer_ && r.errorBuffer_[0] ? std::string(r.errorBuffer_.get()) : curl_easy_strerror(code);
        curl_multi_remove_handle(multi_, r.easy_);
        r.releaseHandles();

        // CURLE_OK means that a reply arrived, whatever its status, so a 404 becomes a
        // ProtocolError. The flags are tested before the general case: onBody() stops a transfer
        // by returning 0, and libcurl reports the same write error for a failed save and for an
        // oversized reply.
        if (code == CURLE_OK) {
            if (status >= 200 && status < 300) {
                r.finish(WebResult::Success, {});
            } else {
                r.finish(WebResult::ProtocolError, "HTTP " + std::to_string(status));
            }
        } else if (r.saveFailed_) {
            r.finish(WebResult::ConnectionError, "the download could not be written (disk full?)");
        } else if (r.tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            r.finish(WebResult::ConnectionError,
                     "reply too large (the limit is " + std::to_string(r.maxBody_) + " bytes)");
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
            r.finish(WebResult::Refused, "a redirect to an address other than https was not followed");
        } else {
            r.finish(WebResult::ConnectionError, detail);
        }
        completed_.push_back(std::move(request));
    }
}

void WebClient::onPhase(Phase phase) {
    if (phase != Phase::Input) return;
    // With nothing in flight completed_ may still hold failed starts, refusals and aborts.
    if (multi_ && !active_.empty()) collectFinished();
    if (completed_.empty()) return;
    // Callbacks may send or abort requests; those land in the next batch.
    std::vector<std::shared_ptr<WebRequest>> batch;
    batch.swap(completed_);
    for (auto& request : batch) {
        // Moved out first, so it runs once, and what it captured is freed after the call. A
        // callback that holds its own request therefore does not keep it alive for good.
        WebRequest::Callback callback = std::move(request->callback_);
        request->callback_ = nullptr;
        if (!callback) continue;
        // An exception stops here, so the rest of the batch still gets its callbacks.
        try {
            callback(*request);
        } catch (const std::exception& e) {
            Log::tagged(LogLevel::Error, "Web", "completion of " + request->describe() + " threw: " + e.what());
        } catch (...) {
            Log::tagged(LogLevel::Error, "Web", "completion of " + request->describe() + " threw");
        }
    }
}

}  // namespace engine
