/*
 * Judges an address by its text alone and passes it to the platform's opener once it is accepted.
 * Neither warning quotes the address.
 */
#include "app/studio/Scripts/ExternalUrl.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/native/Platform.h"

namespace ExternalUrl {
namespace {

// Only s is lowered, so prefix has to be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isAllowed(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    if (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://")) {
        const size_t scheme = url.find("://") + 3;
        // Something other than a slash must follow the scheme. For the bare https prefix, size and
        // scheme are both 8, so it fails; a third slash fails too.
        return url.size() > scheme && url[scheme] != '/';
    }
    // 7 is the length of the prefix, so a bare mailto: is refused.
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool open(const std::string& url) {
    if (!isAllowed(url)) {
        engine::Log::tagged(engine::LogLevel::Warning, "ExternalUrl", "refused to open a link that is not http, https or mailto");
        return false;
    }
    if (!engine::Platform::urlOpener().open(url)) {
        engine::Log::tagged(engine::LogLevel::Warning, "ExternalUrl", "the link could not be opened");
        return false;
    }
    return true;
}

}  // namespace ExternalUrl
