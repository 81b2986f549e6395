#pragma once
#include <string>

#include "engine/core/Component.h"

// Listens for links that open the app, for the whole run, the launch link
// included: the app's own scheme ("quillamo://open", "quillamo:open") or an
// https link to the web host's "/open". The only destination is "open": the
// system brings the app to the front and the app logs that it accepted the
// link. Any other form is logged as refused and changes nothing.
class DeepLinkManager : public engine::Component {
public:
    static constexpr const char* kTag = "DeepLink";
    static constexpr const char* Scheme = "quillamo";
    enum class Destination { None = 0, Open = 1 };

    static inline DeepLinkManager* instance = nullptr;

    // The host of https links: QUILLAMO_LINK_HOST, else the default.
    static constexpr const char* kDefaultWebHost = "quillamo.app";
    static std::string WebHost();

    // The start hook, run before the first scene loads: makes the one
    // manager (an object "DeepLinkManager" kept across scene loads).
    static void Initialize();

    static bool TryGetDestination(const std::string& url, Destination& destination);
    void OnDeepLinkActivated(const std::string& url);
    static const char* DestinationName(Destination d);

    void awake() override;
    void onDestroy() override;
    std::string typeName() const override { return "DeepLinkManager"; }

private:
    int subscription_ = 0;
};
