/*
 * Splits an address into the parts the request policy and the logs use, and decides whether a host
 * means this machine. parse() copies scheme, host, port and path out of a libcurl URL handle; user
 * info, query and fragment are never copied, so forLog() has nothing secret to print.
 */
#include "engine/web/WebUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {
namespace {

std::string part(CURLU* u, CURLUPart what) {
    char* text = nullptr;
    if (curl_url_get(u, what, &text, 0) != CURLUE_OK || !text) return {};
    // libcurl allocates the text, so it is copied and then released with curl_free.
    std::string out(text);
    curl_free(text);
    return out;
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Strict a.b.c.d with decimal parts 0..255.
bool dottedQuad(const std::string& host, int& first) {
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        size_t start = i;
        int value = 0;
        while (i < host.size() && std::isdigit(static_cast<unsigned char>(host[i])) && i - start < 3)
            value = value * 10 + (host[i++] - '0');
        // At most three digits are read, so value stays below 1000; "1270.0.0.1" fails at its
        // fourth digit.
        if (i == start || value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (parts < 4) {
            if (i >= host.size() || host[i] != '.') return false;
            ++i;
        }
    }
    return i == host.size();
}

}  // namespace

std::optional<WebUrl> WebUrl::parse(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    // Without flags, libcurl refuses an address that has no scheme.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    WebUrl out;
    out.scheme = lower(part(u.get(), CURLUPART_SCHEME));
    out.host = lower(part(u.get(), CURLUPART_HOST));
    out.port = part(u.get(), CURLUPART_PORT);
    out.path = part(u.get(), CURLUPART_PATH);
    if (out.scheme.empty() || out.host.empty()) return std::nullopt;
    return out;
}

bool WebUrl::isLoopbackHost(const std::string& host) {
    const std::string h = lower(host);
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    int first = -1;
    // "127.example" also sets first to 127, so the result must be tested before it.
    return dottedQuad(h, first) && first == 127;
}

bool WebUrl::isLoopback() const { return isLoopbackHost(host); }

std::string WebUrl::forLog() const {
    std::string out = host;
    if (!port.empty()) out += ":" + port;
    out += path.empty() ? "/" : path;
    return out;
}

}  // namespace engine
