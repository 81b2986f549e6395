#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/cloud/CloudService.h"
#include "engine/core/SystemInfo.h"

namespace engine {
class Node;
}

// What the first-run road needs of the rest of the app: the store, sound,
// the orchard and its turtles, the hub's reload, the logins, the browser,
// and the survey upload and orchard tour that later issues fill in. The
// defaults reach the real owners; tests install a recording fake.
class OnboardingHooks {
public:
    virtual ~OnboardingHooks() = default;

    virtual engine::SystemLanguage systemLanguage() const { return engine::SystemInfo::language(); }
    // A user value saved with its real-time mirror.
    virtual void saveUserValue(const std::string& key, const std::string& value);
    virtual void playEffect(const std::string& name, float volume);
    virtual void startMusic(int orchardId);
    // The orchard's touch camera: off while the road covers it.
    virtual void setTouchCamera(bool on);
    // Loads an orchard's turtles, then its plots, behind the window.
    virtual void initializePets(int orchardId);
    virtual void initializePlots(int orchardId);
    // The hub rebuilds the orchard from a restored account.
    virtual void reloadRestoredAccount();
    // The orchard's title board, which rises as the road slides away.
    virtual engine::Node* orchardBoard() const;

    virtual bool loggedIn() const;
    virtual void beginEmailLogin(CloudService::LoginDone done);
    // 0 Google, 2 Apple.
    virtual void beginSocialLogin(int sdkLoginType, CloudService::LoginDone done);
    virtual bool openUrl(const std::string& url);

    // A survey answer was stored: the survey upload sends it.
    virtual void surveyAnswered() {}
    // The road closed onto the orchard: the orchard tour may be offered.
    virtual void roadClosed(int /*orchardId*/) {}

    static OnboardingHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<OnboardingHooks> hooks);
};
