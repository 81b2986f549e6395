/*
 * Carries one HTTP request from its making to its result. The helpers fill in method, body and
 * headers; send() checks address and headers and passes the request to the WebClient, whose
 * transfer calls onHeader() and onBody() as the reply arrives. finish() records the outcome and
 * closes a saved file, and the client runs the callback later. The reply goes to body_ or, after
 * saveTo(), to a file with a running SHA-256. A request can be sent once and must be owned by a
 * shared_ptr, which the client shares during the transfer.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nettle/sha2.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebUrl.h"

namespace engine {
namespace {

// The casts are needed because tolower() is undefined for negative values, which a plain char can
// hold for bytes above 127.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Blanks go from both ends, line ends from the back alone: " text/html\r\n" gives "text/html".
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// Memory reserved up front for a reply that announces its length; a larger
// reply grows as its bytes really arrive, so a false length costs nothing.
constexpr uint64_t kMaxReserve = 8ull * 1024 * 1024;

}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url, Headers headers) {
    auto r = std::make_shared<WebRequest>("GET", std::move(url));
    r->headers_ = std::move(headers);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, const WebForm& form) {
    return create("POST", std::move(url), form.encode(), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::put(std::string url, std::string body, std::string contentType) {
    return create("PUT", std::move(url), std::move(body), std::move(contentType));
}

std::shared_ptr<WebRequest> WebRequest::patch(std::string url, std::string body, std::string contentType) {
    return create("PATCH", std::move(url), std::move(body), std::move(contentType));
}

std::shared_ptr<WebRequest> WebRequest::del(std::string url, std::string body, std::string contentType) {
    return create("DELETE", std::move(url), std::move(body), std::move(contentType));
}

std::shared_ptr<WebRequest> WebRequest::create(std::string method, std::string url, std::string body,
                                               std::string contentType) {
    auto r = std::make_shared<WebRequest>(std::move(method), std::move(url));
    // POST, PUT and PATCH count as having a body even when it is empty, so that a length of 0 is
    // sent. DELETE has one if the caller gave a text or a content type.
    r->hasBody_ = !body.empty() || !contentType.empty() || r->method_ == "POST" || r->method_ == "PUT" ||
                  r->method_ == "PATCH";
    r->requestBody_ = std::move(body);
    if (!contentType.empty()) r->headers_.emplace_back("Content-Type", std::move(contentType));
    return r;
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {
    // create() and WebClient::start() compare the method with upper-case names, so "post" has to
    // become "POST" first.
    std::transform(method_.begin(), method_.end(), method_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

WebRequest::~WebRequest() {
    releaseHandles();
    endSaving(false);  // dropped before its end: nothing half-written stays
}

WebRequest& WebRequest::saveTo(std::string path) {
    savePath_ = std::move(path);
    return *this;
}

// Runs for the first bytes and again when a later reply replaces an earlier one. "wb" empties the
// file and the digest restarts with it, so both cover the same bytes.
bool WebRequest::beginSaving() {
    if (saveFile_) std::fclose(saveFile_);
    saveFile_ = std::fopen(savePath_.c_str(), "wb");
    if (!saveDigest_) saveDigest_ = std::make_unique<sha256_ctx>();
    sha256_init(saveDigest_.get());
    return saveFile_ != nullptr;
}

void WebRequest::endSaving(bool keep) {
    if (savePath_.empty()) return;
    bool ok = keep && !saveFailed_;
    if (saveFile_) {
        // fclose() comes first in the condition, so the file is closed even when ok is already
        // false.
        ok = std::fclose(saveFile_) == 0 && ok;
        saveFile_ = nullptr;
    }
    if (ok && saveDigest_) {
        uint8_t digest[SHA256_DIGEST_SIZE];
        sha256_digest(saveDigest_.get(), SHA256_DIGEST_SIZE, digest);
        static const char* hex = "0123456789abcdef";
        savedSha256_.clear();
        // Two lower-case digits per byte, high half first: 0xA3 gives "a3".
        for (uint8_t b : digest) {
            savedSha256_ += hex[b >> 4];
            savedSha256_ += hex[b & 15];
        }
    }
    if (!ok) {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which matters
        // because the destructor calls this method too.
        std::filesystem::remove(savePath_, ec);
    }
}

WebRequest& WebRequest::setHeader(std::string name, std::string value) {
    // A match in any letter case is replaced in its place, so setting "content-type" overrides the
    // Content-Type that create() added.
    for (auto& [n, v] : headers_) {
        if (equalsIgnoreCase(n, name)) {
            v = std::move(value);
            return *this;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::setTimeout(double seconds) {
    // 0 stands for no time-out; negative values and NaN, which fails the comparison, end up there
    // too.
    timeout_ = seconds > 0 ? seconds : 0;
    return *this;
}

WebRequest& WebRequest::onComplete(Callback callback) {
    callback_ = std::move(callback);
    return *this;
}

std::string WebRequest::describe() const { return logName_.empty() ? method_ : logName_; }

void WebRequest::send() {
    if (sent_) {
        Log::tagged(LogLevel::Warning, "Web", describe() + ": send() called again; ignored");
        return;
    }
    sent_ = true;
    const auto parsed = WebUrl::parse(url_);
    // Set before the checks, so that a refusal is already logged under this name.
    logName_ = method_ + " " + (parsed ? parsed->forLog() : std::string("(malformed address)"));

    // Empty when no shared_ptr owns the request, for example one on the stack; the client could
    // not keep such a request alive.
    std::shared_ptr<WebRequest> self = weak_from_this().lock();
    Engine* engine = Engine::currentOrNull();
    WebClient* client = engine ? &engine->service<WebClient>() : nullptr;

    std::string refusal;
    if (!parsed) {
        refusal = "the address cannot be parsed";
    } else if (parsed->scheme == "http") {
        if (!parsed->isLoopback()) refusal = "plain http is only allowed to loopback hosts; use https";
    } else if (parsed->scheme != "https") {
        refusal = "the scheme \"" + parsed->scheme + "\" is not allowed";
    }
    if (refusal.empty()) {
        for (const auto& [name, value] : headers_) {
            // A line break would end the header and begin another, and a colon or blank inside a
            // name would shift where the value starts.
            if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
                name.find_first_of(": \t") != std::string::npos) {
                refusal = "a header name or value is malformed";
                break;
            }
        }
    }
    if (refusal.empty() && !self) refusal = "the request was not made by a WebRequest helper";
    if (refusal.empty() && !client) refusal = "no engine is running";

    if (!refusal.empty()) {
        finish(WebResult::Refused, refusal);
        // A refused request still gets its callback in an input phase. Without an engine or a
        // shared owner there is nothing to queue, and the result is just set.
        if (client && self) client->queueCompletion(self);
        return;
    }
    // Copied when sending, so a later setMaxBodyBytes() does not change the limit of a transfer
    // under way.
    maxBody_ = client->maxBodyBytes();
    // Set before start(), because a failure in there calls releaseHandles(), which clears it
    // again.
    client_ = client;
    client->start(self);
}

void WebRequest::abort() {
    if (isDone()) return;
    if (client_) {
        client_->abort(*this);
        return;
    }
    // Without a client nothing is in flight, so the result is set on the spot and no callback is
    // queued.
    releaseHandles();
    finish(WebResult::Aborted, "aborted");
}

std::string WebRequest::responseHeader(std::string_view name) const {
    // With repeated headers the first one wins; an absent header and an empty one both give an
    // empty string.
    for (const auto& [n, v] : responseHeaders_)
        if (equalsIgnoreCase(n, name)) return v;
    return {};
}

double WebRequest::progress() const {
    if (succeeded()) return 1.0;
    // 250 of 1000 bytes give 0.25. Without a known length progress stays at 0 until success makes
    // it 1, and min() holds it at 1 if more bytes come than announced.
    if (expected_ > 0) return std::min(1.0, static_cast<double>(received_) / static_cast<double>(expected_));
    return 0.0;
}

void WebRequest::finish(WebResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    if (!savePath_.empty()) {
        // An empty reply still makes a file, so a caller always finds one after a success.
        if (result == WebResult::Success && !saveFile_ && !beginSaving()) saveFailed_ = true;
        endSaving(result == WebResult::Success);
        if (result == WebResult::Success && saveFailed_) {
            result_ = WebResult::ConnectionError;
            error_ = "the download could not be written";
        }
    }
    switch (result) {
        case WebResult::Refused:
            Log::tagged(LogLevel::Warning, "Web", describe() + " refused: " + error_);
            break;
        case WebResult::ConnectionError:
            Log::tagged(LogLevel::Warning, "Web", describe() + " failed: " + error_);
            break;
        case WebResult::ProtocolError:
            Log::tagged(LogLevel::Warning, "Web", describe() + " answered " + std::to_string(status_));
            break;
        default:
            break;
    }
}

// The easy handle must be out of the client's multi handle before this call. Each pointer is
// cleared, so calling again, as the destructor does, is harmless.
void WebRequest::releaseHandles() {
    // Goes first, since it still refers to the URL handle and the header list freed below.
    if (easy_) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    if (parsedUrl_) {
        curl_url_cleanup(parsedUrl_);
        parsedUrl_ = nullptr;
    }
    if (headerList_) {
        curl_slist_free_all(headerList_);
        headerList_ = nullptr;
    }
    client_ = nullptr;
}

size_t WebRequest::onBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    // Checked before anything is stored: with a limit of 1000 and 900 received, a chunk of 200 is
    // refused whole.
    if (r->received_ + n > r->maxBody_) {
        r->tooLarge_ = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    if (!r->savePath_.empty()) {
        if (!r->saveFile_ && !r->beginSaving()) {
            r->saveFailed_ = true;
            return 0;
        }
        if (std::fwrite(data, 1, n, r->saveFile_) != n) {
            r->saveFailed_ = true;  // disk full: libcurl stops with a write error
            return 0;
        }
        sha256_update(r->saveDigest_.get(), n, reinterpret_cast<const uint8_t*>(data));
    } else {
        r->body_.append(data, n);
    }
    // Counts bytes that were stored, so progress() does not run ahead of the data.
    r->received_ += n;
    return n;
}

size_t WebRequest::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    const std::string_view line(data, n);
    // rfind() from position 0 tests for the prefix without searching the rest of the line.
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply (after a redirect or an interim 1xx) starts afresh.
        r->responseHeaders_.clear();
        r->body_.clear();
        if (r->saveFile_) r->beginSaving();  // the earlier reply's bytes are not this one's
        r->received_ = 0;
        r->expected_ = -1;
        return n;
    }
    // The blank line ends the headers, so the announced length can be asked for before the body
    // arrives.
    if (line == "\r\n" || line == "\n") {
        curl_off_t length = -1;
        if (r->easy_ && curl_easy_getinfo(r->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length >= 0) {
            r->expected_ = static_cast<int64_t>(length);
            // Returning 0 stops the transfer before any body bytes are taken.
            if (static_cast<uint64_t>(length) > r->maxBody_) {
                r->tooLarge_ = true;
                return 0;
            }
            // A reply that announces 100 MiB still gets 8 MiB here.
            r->body_.reserve(static_cast<size_t>(std::min<uint64_t>(length, kMaxReserve)));
        }
        return n;
    }
    const size_t colon = line.find(':');
    // Cut at the first colon, so a value may hold more of them: "X-Time: 10:30" gives "X-Time" and
    // "10:30". Repeated names stay separate entries, and a line without a colon is passed over.
    if (colon != std::string_view::npos) r->responseHeaders_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

}  // namespace engine
