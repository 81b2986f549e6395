/*
 * Builds each address afresh on every call: an environment variable replaces the whole address,
 * campaign tags included, and otherwise a path is joined to the course site or the web site.
 */
#include "app/settings/SettingsLinks.h"

#include <cstdlib>

#include "app/messages/MessageLinks.h"

namespace {
std::string fromEnvironment(const char* name, const std::string& fallback) {
    // A variable set to an empty string counts as unset, so it cannot blank an address.
    if (const char* e = std::getenv(name); e && *e) return e;
    return fallback;
}
}  // namespace

std::string SettingsLinks::CourseSite() {
    // Trailing slashes go because the callers append paths that begin with one: "site//" becomes
    // "site".
    std::string s = fromEnvironment("QUILLAMO_COURSE_SITE", kDefaultCourseSite);
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string SettingsLinks::PronunciationCourse() {
    return fromEnvironment("QUILLAMO_PRONUNCIATION_COURSE_URL",
                           CourseSite() + "/p/vantor?utm_source=wordapp&utm_medium=vantor&utm_campaign=wordapp-vantor");
}

std::string SettingsLinks::GrammarCourse() {
    return fromEnvironment("QUILLAMO_GRAMMAR_COURSE_URL",
                           CourseSite() + "/p/grammar?utm_source=wordapp&utm_medium=grammar&utm_campaign=wordapp-grammar");
}

std::string SettingsLinks::BannerPage() {
    return fromEnvironment("QUILLAMO_BANNER_URL", MessageLinks::WebSite() + "/quillamo-banner");
}

std::string SettingsLinks::ShareAddress() {
    return fromEnvironment("QUILLAMO_SHARE_URL", MessageLinks::WebSite() +
                                                     "/game?utm_source=appsharebutton&utm_medium=asdf&utm_campaign=asdf");
}
