/*
 * Builds a mailto address from the mail's fields and passes it to whichever UrlOpener is installed
 * in Platform, whose result compose returns.
 */
#include "engine/native/desktop/DesktopEmail.h"

#include "engine/native/Platform.h"
#include "engine/web/WebForm.h"

namespace engine {
namespace {

std::string encode(const std::string& text) { return WebForm::percentEncode(text); }

// An address keeps its "@" readable; every other reserved character is encoded.
std::string encodeAddress(const std::string& address) {
    std::string out = encode(address);
    for (size_t at = out.find("%40"); at != std::string::npos; at = out.find("%40", at + 1)) out.replace(at, 3, "@");
    return out;
}

}  // namespace

std::string DesktopEmail::mailtoUrl(const std::string& to, const std::string& subject, const std::string& body) {
    std::string url = "mailto:" + encodeAddress(to);
    char sep = '?';
    if (!subject.empty()) {
        // std::string makes this a concatenation; a char plus a bare literal would be pointer
        // arithmetic.
        url += sep + std::string("subject=") + encode(subject);
        sep = '&';
    }
    if (!body.empty()) url += sep + std::string("body=") + encode(body);
    return url;
}

bool DesktopEmail::compose(const std::string& to, const std::string& subject, const std::string& body,
                           const std::string& htmlBody) {
    return Platform::urlOpener().open(mailtoUrl(to, subject, body.empty() ? htmlBody : body));
}

}  // namespace engine
