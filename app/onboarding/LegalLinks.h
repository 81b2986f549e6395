#pragma once
#include <string>

// The terms and privacy addresses the login page's disclaimer and the
// settings page open. A setting each: an override set by the app (or a
// test), the environment (QUILLAMO_TERMS_URL, QUILLAMO_PRIVACY_URL), then
// pages of the cloud's static host.
class LegalLinks {
public:
    static std::string TermsAndConditions();
    static std::string PrivacyPolicy();
    static void setTermsAndConditions(const std::string& url);  // "" clears
    static void setPrivacyPolicy(const std::string& url);
};
