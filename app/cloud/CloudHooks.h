#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the cloud flows need that no subsystem's facade offers yet: the
// social-login SDK, the support snapshot and the account panel. The app installs the real implementation;
// until then (and in tests) the defaults below apply.
class CloudHooks {
public:
    struct SocialAccount {
        std::string email;
        std::string userId;
        // The provider's signed token, sent as the session until the cloud
        // answers with its own.
        std::string idToken;
    };
    using SocialCallback = std::function<void(std::optional<SocialAccount>)>;

    virtual ~CloudHooks() = default;

    // Signs in with the SDK; nothing (an error) without one.
    virtual void socialLogin(int /*loginType*/, SocialCallback done) { done(std::nullopt); }
    // The support snapshot's JSON text, stored without mirroring; "" when none.
    virtual std::string captureSupportSnapshot() { return {}; }
    // The settings page's login display, when the page exists.
    virtual void refreshSettingsLogin() {}
    // The account panel after a deletion request: deleted, or refused.
    virtual void accountDeletionFinished(bool /*deleted*/) {}

    static CloudHooks& get();
    // nullptr restores the defaults.
    static void install(std::shared_ptr<CloudHooks> hooks);
};
