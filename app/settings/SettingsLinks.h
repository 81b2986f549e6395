#pragma once
#include <string>

// The addresses the settings page opens, each a setting: the environment
// first, then the default under the product's web site (QUILLAMO_WEB_SITE)
// or the course site. Only https addresses are ever opened
// (MessageLinks::OpenHttps).
struct SettingsLinks {
    static constexpr const char* kDefaultCourseSite = "https://courses.quillamo.example";

    // The course site (QUILLAMO_COURSE_SITE), no trailing slash.
    static std::string CourseSite();
    // The pronunciation and the grammar course (QUILLAMO_PRONUNCIATION_COURSE_URL,
    // QUILLAMO_GRAMMAR_COURSE_URL).
    static std::string PronunciationCourse();
    static std::string GrammarCourse();
    // The other app's banner page (QUILLAMO_BANNER_URL): the site's "/quillamo-banner".
    static std::string BannerPage();
    // The address the app's share carries (QUILLAMO_SHARE_URL): the site's "/game" with its campaign tags.
    static std::string ShareAddress();
};
