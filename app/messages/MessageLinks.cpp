/*
 * Works out the addresses of the product's web pages and opens them. The getters look their value
 * up on each call, so a changed override counts from the next one, and the page defaults are built
 * on WebSite, so moving the site moves them too. The setters check nothing; the https test waits
 * until OpenHttps.
 */
#include "app/messages/MessageLinks.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/native/Platform.h"
#include "engine/native/UrlOpener.h"

namespace {
struct Overrides {
    std::string site, otherApp, school, store;
};
Overrides& overrides() {
    static Overrides o;
    return o;
}

// An empty override and an empty variable both count as unset.
std::string lookup(const std::string& override, const char* env, const std::string& fallback) {
    if (!override.empty()) return override;
    if (const char* e = std::getenv(env); e && *e) return e;
    return fallback;
}
}  // namespace

std::string MessageLinks::WebSite() {
    std::string s = lookup(overrides().site, "QUILLAMO_WEB_SITE", kDefaultWebSite);
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
std::string MessageLinks::OtherAppPage() {
    return lookup(overrides().otherApp, "QUILLAMO_OTHER_APP_URL", WebSite() + "/quillamo-psm");
}
std::string MessageLinks::SchoolPage() {
    return lookup(overrides().school, "QUILLAMO_SCHOOL_URL", WebSite() + "/school?hidenav1=1&hidenav2=1");
}
std::string MessageLinks::StorePage() { return lookup(overrides().store, "QUILLAMO_STORE_URL", WebSite() + "/download"); }

void MessageLinks::setWebSite(const std::string& url) { overrides().site = url; }
void MessageLinks::setOtherAppPage(const std::string& url) { overrides().otherApp = url; }
void MessageLinks::setSchoolPage(const std::string& url) { overrides().school = url; }
void MessageLinks::setStorePage(const std::string& url) { overrides().store = url; }

bool MessageLinks::OpenHttps(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) {
        engine::Log::tagged(engine::LogLevel::Warning, "Messages", "Not an https address; nothing opened: " + url);
        return false;
    }
    if (!engine::Platform::urlOpener().open(url)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Messages", "The browser did not open " + url);
        return false;
    }
    return true;
}
