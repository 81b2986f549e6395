#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The start of the analytics, crash-report and push-messaging SDK, and its
// push side. Results arrive on the main thread.
class ServiceSdk {
public:
    virtual ~ServiceSdk() = default;
    // Checks (and fixes) the SDK's native dependencies; "available" when usable.
    virtual void checkDependencies(std::function<void(const std::string& status)> done) = 0;
    // After a successful check: collection on, uncaught exceptions fatal.
    virtual void start() = 0;
    // The push registration token, nullopt when the request failed.
    virtual void getToken(std::function<void(std::optional<std::string>)> done) = 0;
    virtual void onPushToken(std::function<void(const std::string& token)> handler) = 0;
    virtual void onPushMessage(std::function<void(const std::string& from)> handler) = 0;
};

// The social network's app SDK: started once, told of the app's activation.
class SocialAppSdk {
public:
    virtual ~SocialAppSdk() = default;
    virtual void init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideApp) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void activateApp() = 0;
};

}  // namespace engine
