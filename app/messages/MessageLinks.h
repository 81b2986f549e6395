#pragma once
#include <string>

// The web pages the post-session messages and the rating prompt open. Each
// is a setting: an override set by the app (or a test), the environment,
// then the default under the product's web site. Only https addresses are
// ever opened.
class MessageLinks {
public:
    static constexpr const char* kDefaultWebSite = "https://quillamo.example";

    // The product's web site (QUILLAMO_WEB_SITE), no trailing slash.
    static std::string WebSite();
    // The other app's page (QUILLAMO_OTHER_APP_URL): the site's "/quillamo-psm".
    static std::string OtherAppPage();
    // The school programme (QUILLAMO_SCHOOL_URL): "/school?hidenav1=1&hidenav2=1".
    static std::string SchoolPage();
    // The app's store page (QUILLAMO_STORE_URL): the site's "/download".
    static std::string StorePage();
    // "" clears an override.
    static void setWebSite(const std::string& url);
    static void setOtherAppPage(const std::string& url);
    static void setSchoolPage(const std::string& url);
    static void setStorePage(const std::string& url);

    // Hands an https address to the platform's opener; anything else is
    // refused with a log line. False when refused or not opened.
    static bool OpenHttps(const std::string& url);
};
