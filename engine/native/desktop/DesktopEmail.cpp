#include "engine/native/desktop/DesktopEmail.h"

#include "engine/native/Platform.h"

namespace engine {
namespace {

std::string encode(const std::string& text, bool keepAt) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || (keepAt && c == '@');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string DesktopEmail::mailtoUrl(const std::string& to, const std::string& subject, const std::string& body) {
    std::string url = "mailto:" + encode(to, true);
    char sep = '?';
    if (!subject.empty()) {
        url += sep + std::string("subject=") + encode(subject, false);
        sep = '&';
    }
    if (!body.empty()) url += sep + std::string("body=") + encode(body, false);
    return url;
}

bool DesktopEmail::compose(const std::string& to, const std::string& subject, const std::string& body,
                           const std::string& htmlBody) {
    return Platform::urlOpener().open(mailtoUrl(to, subject, body.empty() ? htmlBody : body));
}

}  // namespace engine
