/*
 * Connects the app to the platform's analytics, crash reports, push messages and social SDK. The
 * start is asynchronous: a dependency check answers first, and only the status "available" starts
 * the SDK, registers the analytics sinks and sets isInitialized. A crash-report id that arrives
 * earlier waits in pendingUserId and is handed over at the end of that callback.
 */
#include "app/cloud/ServiceAPI.h"

#include "app/cloud/AnalyticsManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/SupportId.h"
#include "engine/core/Log.h"
#include "engine/native/Platform.h"

namespace {
using Log = engine::Log;
using engine::LogLevel;

// The SDK's parameter: floating point, a 64-bit integer, or the value's text
// (a boolean as "True" or "False").
engine::AnalyticsValue sdkValue(const AnalyticsManager::Value& v) {
    // get_if gives null for a type the value does not hold, so the tests fall through to the text.
    // The final std::get throws for anything but a string, so a type added to Value needs its own
    // line before it.
    if (const bool* b = std::get_if<bool>(&v)) return std::string(*b ? "True" : "False");
    if (const int64_t* n = std::get_if<int64_t>(&v)) return *n;
    if (const double* d = std::get_if<double>(&v)) return *d;
    return std::get<std::string>(v);
}
}  // namespace

void ServiceAPI::start() {
    engine::Platform::serviceSdk().checkDependencies([](const std::string& status) {
        // Any other status ends here with isInitialized still false, so crash-report ids keep
        // waiting.
        if (status != "available") {
            Log::tagged(LogLevel::Error, kTag, "Could not resolve all service dependencies: " + status);
            return;
        }
        engine::Platform::serviceSdk().start();
        LoadingDiagnostics::EnableCrashReporter();
        RegisterAnalyticsImpl();
        // New tokens are neither logged nor stored.
        engine::Platform::serviceSdk().onPushToken([](const std::string&) {});
        engine::Platform::serviceSdk().onPushMessage(
            [](const std::string& from) { Log::tagged(LogLevel::Info, kTag, "Received a new message from: " + from); });
        // From here on SetCrashReportUserId passes ids straight through; the one that waited is
        // delivered next and then forgotten.
        isInitialized = true;
        if (pendingUserId) {
            engine::Platform::crashReports().setUserId(*pendingUserId);
            pendingUserId.reset();
        }
    });
}

void ServiceAPI::onDestroy() {
    // Returns to the waiting state, so an id set afterwards is held until another start succeeds.
    isInitialized = false;
    pendingUserId.reset();
}

void ServiceAPI::RegisterAnalyticsImpl() {
    AnalyticsManager::AddCustomEventSink([](const std::string& name, const AnalyticsManager::Parameters& parameters) {
        std::vector<engine::AnalyticsParameter> list;
        for (const auto& [key, value] : parameters) list.push_back({key, sdkValue(value)});
        // Exceptions from the SDK stop here and are logged, so they do not reach the code that
        // raised the event.
        try {
            engine::Platform::analytics().logEvent(name, list);
            Log::tagged(LogLevel::Info, kTag, "Logged event: " + name);
        } catch (const std::exception& e) {
            Log::tagged(LogLevel::Error, kTag, std::string("Logging an event failed: ") + e.what());
        }
    });
    AnalyticsManager::AddUserPropertySink([](const std::string& name, const std::string& value) {
        try {
            engine::Platform::analytics().setUserProperty(name, value);
        } catch (const std::exception& e) {
            Log::tagged(LogLevel::Error, kTag, std::string("Setting a user property failed: ") + e.what());
        }
    });
}

// The leading :: is required: inside the class, SupportId alone names this method and not the
// global type.
std::string ServiceAPI::SupportId(const std::string& installId) { return ::SupportId::Of(installId); }

void ServiceAPI::SetCrashReportUserId(const std::string& installId) {
    const std::string id = SupportId(installId);
    if (!isInitialized) {
        // Only one id is kept; a second call before the start replaces the first.
        pendingUserId = id;
        return;
    }
    try {
        engine::Platform::crashReports().setUserId(id);
    } catch (const std::exception& e) {
        Log::tagged(LogLevel::Error, kTag, std::string("Setting the crash reporter's user failed: ") + e.what());
    }
}

void ServiceAPI::GetToken(std::function<void(std::optional<std::string>)> done) {
    engine::Platform::serviceSdk().getToken([done = std::move(done)](std::optional<std::string> token) {
        if (!token) Log::tagged(LogLevel::Error, kTag, "The push token request failed.");
        // The callback is told of a failure too, as nullopt, so a caller waiting for the token can
        // go on.
        if (done) done(std::move(token));
    });
}

// Activation is reported from the init callback, not right after init(), so it happens only once
// the SDK says it is ready. The callbacks capture nothing and fetch the SDK again when they run.
void SocialSdkController::awake() {
    auto& sdk = engine::Platform::socialAppSdk();
    sdk.init(
        [] {
            auto& s = engine::Platform::socialAppSdk();
            Log::tagged(LogLevel::Info, kTag,
                        std::string("OnInitCompleteCalled IsLoggedIn='") + (s.isLoggedIn() ? "True" : "False") +
                            "' IsInitialized='" + (s.isInitialized() ? "True" : "False") + "'");
            s.activateApp();
        },
        [](bool shown) { Log::tagged(LogLevel::Info, kTag, std::string("Is game shown: ") + (shown ? "True" : "False")); });
}
