/*
 * Picks each address anew on every call, so a changed override takes effect at the next opening.
 * Overrides are plain process-wide strings and are not stored.
 */
#include "app/onboarding/LegalLinks.h"

#include <cstdlib>

#include "app/cloud/CloudSettings.h"

namespace {
std::string termsOverride, privacyOverride;

std::string lookup(const std::string& override, const char* env, const char* page) {
    if (!override.empty()) return override;
    // A variable that is set but empty counts as unset and falls through to the host's page.
    if (const char* e = std::getenv(env); e && *e) return e;
    return CloudSettings::functionsHost() + page;
}
}  // namespace

std::string LegalLinks::TermsAndConditions() { return lookup(termsOverride, "QUILLAMO_TERMS_URL", "/terms.html"); }
std::string LegalLinks::PrivacyPolicy() { return lookup(privacyOverride, "QUILLAMO_PRIVACY_URL", "/privacy.html"); }
void LegalLinks::setTermsAndConditions(const std::string& url) { termsOverride = url; }
void LegalLinks::setPrivacyPolicy(const std::string& url) { privacyOverride = url; }
