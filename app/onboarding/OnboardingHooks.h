#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SystemInfo.h"

namespace engine {
class Node;
}

// What the first-run road needs beyond the other subsystems' facades: the
// device's language, the login state, the browser, and the orchard tour
// still to be built. The defaults reach the platform;
// tests install a recording fake.
class OnboardingHooks {
public:
    virtual ~OnboardingHooks() = default;

    virtual engine::SystemLanguage systemLanguage() const { return engine::SystemInfo::language(); }
    virtual bool loggedIn() const;
    virtual bool openUrl(const std::string& url);

    // A survey answer was stored (the orchard's upload tick sends it).
    virtual void surveyAnswered() {}
    // The road closed onto the orchard: the orchard tour may be offered.
    virtual void roadClosed(int /*orchardId*/) {}

    static OnboardingHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<OnboardingHooks> hooks);
};
