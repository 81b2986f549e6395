#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

// Starts the analytics, crash-report and push-messaging SDK when the main
// scene starts, plugs its analytics sinks into AnalyticsManager and gives
// the crash reporter the learner's support id. Until the start succeeded,
// custom events are dropped and the crash reporter's id waits.
class ServiceAPI : public engine::Component {
public:
    static constexpr const char* kTag = "ServiceAPI";
    static inline bool isInitialized = false;

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "ServiceAPI"; }

    // Adds the SDK's two sinks to AnalyticsManager's.
    static void RegisterAnalyticsImpl();
    // Called at start-up with the install id. The crash reporter gets the
    // support id made from it, never the install id itself (it is the
    // login's secret); set once the SDK is up.
    static void SetCrashReportUserId(const std::string& installId);
    // The support id: the first 12 hex digits of the install id's SHA-256.
    static std::string SupportId(const std::string& installId);
    // The push registration token, nullopt when the request failed (logged).
    static void GetToken(std::function<void(std::optional<std::string>)> done);

private:
    static inline std::optional<std::string> pendingUserId;
};

// Starts the social network's app SDK and reports the app's activation to it.
class SocialSdkController : public engine::Component {
public:
    static constexpr const char* kTag = "SocialSdk";
    void awake() override;
    std::string typeName() const override { return "SocialSdkController"; }
};
