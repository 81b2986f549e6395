/*
 * Checks links that open the app against a short list of accepted forms and logs the result.
 * parse() splits the text, TryGetDestination() applies the rules to the parts, and neither touches
 * the manager's state. A single component, held in `instance`, subscribes to links in awake() and
 * unsubscribes in onDestroy(). The launch link and later ones both go through
 * OnDeepLinkActivated().
 */
#include "app/cloud/DeepLinkManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/native/AppLinks.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Changes ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool blank(const std::string& s) {
    for (unsigned char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// An absolute address, split as the link rules need it.
struct Parts {
    std::string scheme;  // lower case
    bool hasAuthority = false;
    bool hasUserInfo = false;
    std::string host;
    std::string port;  // "" when none is named
    std::string path;  // without query and fragment
};

bool parse(const std::string& url, Parts& out) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no blank or control character inside a link
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    // A scheme starts with a letter; digits, '+', '-' and '.' are allowed from the second
    // character on.
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!(alpha || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))) return false;
    }
    out.scheme = lower(url.substr(0, colon));
    std::string rest = url.substr(colon + 1);
    // The query and fragment go first, so that a '/', '@' or ':' inside them cannot be taken for
    // part of the authority or path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.rfind("//", 0) == 0) {
        out.hasAuthority = true;
        const size_t end = rest.find('/', 2);
        std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        out.path = end == std::string::npos ? "" : rest.substr(end);
        if (const size_t at = authority.rfind('@'); at != std::string::npos) {
            out.hasUserInfo = true;
            authority = authority.substr(at + 1);
        }
        // A colon with a ']' after it belongs to a bracketed IPv6 host: "[::1]" names no port,
        // while "[::1]:80" names port 80.
        const size_t portAt = authority.rfind(':');
        if (portAt != std::string::npos && authority.find(']', portAt) == std::string::npos) {
            out.port = authority.substr(portAt + 1);
            authority = authority.substr(0, portAt);
            for (char c : out.port)
                if (c < '0' || c > '9') return false;
        }
        out.host = lower(authority);
    } else {
        out.path = rest;
    }
    return true;
}

// A link in a log line: control characters shown as '?', and kept short.
std::string forLog(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, 300)) out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    if (url.size() > 300) out += "...";
    return out;
}

}  // namespace

std::string DeepLinkManager::WebHost() {
    const char* env = std::getenv("QUILLAMO_LINK_HOST");
    return lower(env && *env ? env : kDefaultWebHost);
}

// `destination` is None after each refusal, so it is defined whatever the return value.
bool DeepLinkManager::TryGetDestination(const std::string& url, Destination& destination) {
    destination = Destination::None;
    Parts p;
    if (blank(url) || !parse(url, p) || p.hasUserInfo) return false;
    std::string keyword;
    if (p.scheme == "https") {
        // The host must match in full, so a subdomain of it is refused. Port 443 is the https
        // default and means the same as none.
        if (!p.hasAuthority || p.host != WebHost() || !(p.port.empty() || p.port == "443")) return false;
        if (p.path != "/open" && p.path != "/open/") return false;
        keyword = "open";
    } else {
        if (p.scheme != Scheme || !p.port.empty()) return false;
        if (p.hasAuthority && !p.host.empty()) {
            if (!p.path.empty() && p.path != "/") return false;
            keyword = p.host;
        } else {
            keyword = p.path;
            while (!keyword.empty() && keyword.front() == '/') keyword.erase(0, 1);
            while (!keyword.empty() && keyword.back() == '/') keyword.pop_back();
        }
    }
    // A keyword taken from the path still has its typed case, so "quillamo:OPEN" passes here. The
    // https path was compared exactly, and "/Open" is refused there.
    if (lower(keyword) != "open") return false;
    destination = Destination::Open;
    return true;
}

const char* DeepLinkManager::DestinationName(Destination d) { return d == Destination::Open ? "Open" : "None"; }

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
    Destination d;
    if (!TryGetDestination(url, d)) {
        Log::tagged(LogLevel::Warning, kTag, "Ignored unsupported URL: " + forLog(url));
        return;
    }
    Log::tagged(LogLevel::Info, kTag, std::string("Activated destination: ") + DestinationName(d));
}

void DeepLinkManager::Initialize() {
    if (instance) return;
    engine::Node* n = engine::Node::create("DeepLinkManager");
    engine::Node::dontDestroyOnLoad(n);
    n->addComponent<DeepLinkManager>();
}

void DeepLinkManager::awake() {
    // A second manager removes itself. Its onDestroy() then finds another `instance` and returns,
    // which leaves the first one's subscription alone.
    if (instance && instance != this) {
        engine::Node::destroy(node());
        return;
    }
    instance = this;
    // The callback captures `this`, so the subscription must end with the component; onDestroy()
    // uses the stored id for that.
    subscription_ = engine::AppLinks::subscribe([this](const std::string& url) { OnDeepLinkActivated(url); });
    if (!engine::AppLinks::launchUrl().empty()) OnDeepLinkActivated(engine::AppLinks::launchUrl());
}

void DeepLinkManager::onDestroy() {
    if (instance != this) return;
    engine::AppLinks::unsubscribe(subscription_);
    instance = nullptr;
}
