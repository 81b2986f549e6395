/*
 * Builds the address for a database path and runs one HTTP exchange against it as a routine. The
 * four public operations differ in method, body and callback type, and all go through exchange(),
 * which checks the path, sends the request and calls either the success or the error callback. The
 * base address and the secret are looked up each time an address is built, from process-wide
 * overrides first and then from the environment.
 */
#include "app/cloud/CloudDatabaseClient.h"

#include <cstdlib>

#include "app/cloud/CloudSettings.h"
#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr const char* kTag = "CloudDatabase";
constexpr const char* kJson = "application/json";

// An empty string here means that no override is set.
std::string& urlOverride() {
    static std::string s;
    return s;
}
std::optional<std::string>& secretOverride() {
    static std::optional<std::string> s;
    return s;
}

// Percent-encodes everything but the unreserved characters.
std::string escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give a valid index into hex. A space (0x20) becomes %20,
    // and the two UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// One exchange: `onSuccess` with the reply's body after a 2xx, else `onError`
// with what went wrong.
engine::Routine exchange(std::string method, std::string path, std::string body,
                         std::function<void(const std::string&)> onSuccess, CloudDatabaseClient::OnText onError) {
    // The path is checked before a request exists, so a refused one reaches onError without any
    // network use.
    const auto url = CloudDatabaseClient::RequestUrl(path);
    if (!url) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, method + ": the path has a \".\" or \"..\" segment");
        if (onError) onError("invalid path");
        co_return;
    }
    auto request = engine::WebRequest::create(method, *url, std::move(body), method == "GET" || method == "DELETE" ? "" : kJson);
    request->setTimeout(CloudDatabaseClient::kTimeoutSeconds);
    // Handed over before send(), so that stopping the routine while it waits aborts the request.
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    co_await std::move(abortOnStop);
    request->send();
    co_await request;
    if (request->succeeded()) {
        if (onSuccess) onSuccess(request->body());
        co_return;
    }
    // The web layer's text: "HTTP <status>" for a refusal, else what failed; never the address.
    const std::string why = request->error();
    engine::Log::tagged(engine::LogLevel::Error, kTag, method + " failed: " + why);
    if (onError) onError(why);
}

}  // namespace

std::string CloudDatabaseClient::server_database_url() {
    std::string s = urlOverride();
    // An override wins, then a non-empty environment variable, then the cloud host's own path.
    // Trailing slashes are dropped because RequestUrl adds one itself.
    if (s.empty()) {
        const char* env = std::getenv("QUILLAMO_RTDB_URL");
        s = env && *env ? env : CloudSettings::functionsHost() + "/rtdb";
    }
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string CloudDatabaseClient::app_secret() {
    if (secretOverride()) return *secretOverride();
    const char* env = std::getenv("QUILLAMO_RTDB_SECRET");
    return env ? env : "";
}

void CloudDatabaseClient::setDatabaseUrl(const std::string& url) { urlOverride() = url; }

void CloudDatabaseClient::setSecret(const std::string& secret) {
    // Clearing brings the environment variable back into effect; it does not force an empty
    // secret.
    if (secret.empty()) secretOverride().reset();
    else secretOverride() = secret;
}

std::optional<std::string> CloudDatabaseClient::RequestUrl(const std::string& path) {
    std::string escaped;
    size_t at = 0;
    // The <= lets the last piece be read too. For "a/b" (size 3) the slash is found at 1, then the
    // end at 3; at becomes 4 and the loop stops.
    while (at <= path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string segment = path.substr(at, slash - at);
        // Tested on the raw segment, since escape() leaves dots as they are and would let these
        // through.
        if (segment == "." || segment == "..") return std::nullopt;
        // Empty segments vanish, so "/a//b c/" gives "a/b%20c".
        if (!segment.empty()) {
            if (!escaped.empty()) escaped += '/';
            escaped += escape(segment);
        }
        at = slash + 1;
    }
    return server_database_url() + "/" + escaped + ".json?auth=" + escape(app_secret());
}

engine::Routine CloudDatabaseClient::PutData(std::string path, std::string jsonData, OnText onSuccess, OnText onError) {
    return exchange("PUT", std::move(path), std::move(jsonData), std::move(onSuccess), std::move(onError));
}

engine::Routine CloudDatabaseClient::GetData(std::string path, OnText onSuccess, OnText onError) {
    return exchange("GET", std::move(path), {}, std::move(onSuccess), std::move(onError));
}

engine::Routine CloudDatabaseClient::DeleteData(std::string path, OnDone onSuccess, OnText onError) {
    // The reply's body is dropped, as OnDone takes no text.
    return exchange("DELETE", std::move(path), {},
                    [onSuccess = std::move(onSuccess)](const std::string&) {
                        if (onSuccess) onSuccess();
                    },
                    std::move(onError));
}

engine::Routine CloudDatabaseClient::PatchData(std::string path, std::string jsonData, OnText onSuccess, OnText onError) {
    return exchange("PATCH", std::move(path), std::move(jsonData), std::move(onSuccess), std::move(onError));
}
