#pragma once
#include "engine/native/ServiceSdk.h"

namespace engine {

// No vendor SDK on a desktop: the dependency check passes at once, the start
// is logged, no push message ever arrives and no push token exists.
class DesktopServiceSdk final : public ServiceSdk {
public:
    void checkDependencies(std::function<void(const std::string& status)> done) override { done("available"); }
    void start() override;
    void getToken(std::function<void(std::optional<std::string>)> done) override;
    void onPushToken(std::function<void(const std::string&)>) override {}
    void onPushMessage(std::function<void(const std::string&)>) override {}
};

// The social network's app SDK on a desktop: it starts at once, is never
// logged in, and logs the activation instead of sending it.
class DesktopSocialAppSdk final : public SocialAppSdk {
public:
    void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) override;
    bool isInitialized() const override { return initialized_; }
    bool isLoggedIn() const override { return false; }
    void activateApp() override;

private:
    bool initialized_ = false;
};

}  // namespace engine
