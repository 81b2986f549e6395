#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/CloudConfig.h"
#include "server/CloudStore.h"
#include "server/OtpDelivery.h"

namespace cloud {

class DevIdentityProvider;

// The cloud operations and the spreadsheet web app, on deciphered payloads.
// Every answer is a reply record {"status", "userdata", ...}: status 1 is
// success, 0 a refusal or failure. Nothing here logs a payload, a code, a
// token or an address of mail.
class CloudService {
public:
    using Json = nlohmann::ordered_json;

    enum Type {
        Backup = 0, Restore = 1, DeleteBackup = 2, FailBackup = 3, SendOtp = 4, CheckLogin = 5, SetLogin = 6,
        RealTime = 7, AddTag = 9, RemoveTag = 10, BulkRemoveTags = 11, EventCounter = 12,
    };

    // `devIdentity` may be null: then no social token is accepted.
    CloudService(CloudStore& store, OtpDelivery& delivery, const DevIdentityProvider* devIdentity, CloudConfig config);

    Json cloud(int type, const Json& payload, const std::string& clientAddress);
    Json sheet(const Json& payload, const std::string& clientAddress = "");

    static Json reply(int status, const std::string& userdata = "");
    // Trimmed and lower-cased; nullopt when it is not a plausible address.
    static std::optional<std::string> normaliseEmail(const std::string& email);

    static constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr size_t kCodeLength = 10;

private:
    struct Auth {
        std::string email;
        bool fromProvider = false;
        std::string userId;
        bool ended = false;  // a session of an account that was deleted
    };
    std::optional<Auth> authenticate(const std::string& email, const std::string& token, bool acceptProviderToken);
    std::string newSession(const std::string& email);
    // Stores `data` under a new code; the reply carries it as "data_key".
    Json storeWithCode(int kind, const std::string& data, const std::string& client);
    // A session (not a provider token) of `email`, still open.
    bool hasSession(const std::string& email, const Json& p);

    Json backup(const Json& p, const std::string& client);
    Json restore(const Json& p, const std::string& client, bool remove);
    Json failBackup(const Json& p, const std::string& client);
    Json otp(const Json& p);
    Json checkLogin(const Json& p);
    Json setLogin(const Json& p);
    Json realTime(const Json& p);
    Json tags(int type, const Json& p);
    Json eventCounter(const Json& p);

    CloudStore& store_;
    OtpDelivery& delivery_;
    const DevIdentityProvider* dev_;
    CloudConfig config_;
};

}  // namespace cloud
