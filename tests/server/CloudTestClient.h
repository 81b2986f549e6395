/*
 * Builds JSON records, enciphers them into a form field named userdata, posts them to a server on
 * the loopback address and deciphers what comes back. The same key serves both directions, so it
 * has to match the server's. Failures show up as empty or sentinel values in the reply. The
 * sign-in helper ties the pieces together: it posts twice and, in between, reads the code from an
 * outbox file on local disk, so the test must share that file with the server.
 */
#pragma once
// A small client of quillamo-cloud for tests and the load benchmark: posts
// enciphered payloads over real HTTP and deciphers the replies.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/core/PayloadCipher.h"

namespace cloudtest {

using Json = nlohmann::ordered_json;

struct Reply {
    int http = 0;                 // 0: no answer at all
    std::optional<Json> body;     // the deciphered reply record
    // -999 stands for no readable status: no answer, a body that did not decipher or parse, or a
    // record without the field. A status that is present but not a number makes get throw.
    int status() const { return body && body->contains("status") ? (*body)["status"].get<int>() : -999; }
    std::string userdata() const {
        return body && body->contains("userdata") && (*body)["userdata"].is_string() ? (*body)["userdata"].get<std::string>()
                                                                                     : std::string();
    }
};

class CloudTestClient {
public:
    // Keep-alive lets successive posts reuse one connection, and without Nagle's algorithm small
    // requests are not held back, which would distort benchmark timings.
    CloudTestClient(int port, std::string key) : http_("127.0.0.1", port), key_(std::move(key)) {
        http_.set_connection_timeout(3, 0);
        http_.set_read_timeout(10, 0);
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
    }

    // Sends the form as given, so a test can post fields that are not enciphered. An answer that
    // fails to decipher or parse still sets http but leaves body empty: http 200 without a body
    // means the reply was unreadable, not that the call failed.
    Reply postRaw(const std::string& path, const httplib::Params& form) {
        Reply r;
        auto res = http_.Post(path.c_str(), form);
        if (!res) return r;
        r.http = res->status;
        if (auto plain = PayloadCipher::decrypt(res->body, key_)) {
            auto j = Json::parse(*plain, nullptr, false);
            if (!j.is_discarded()) r.body = std::move(j);
        }
        return r;
    }
    // The ordered Json type keeps keys in insertion order, so the enciphered text follows the
    // order in which the record builders assign them.
    Reply post(const std::string& path, const Json& payload) {
        return postRaw(path, {{"userdata", PayloadCipher::encrypt(payload.dump(), key_)}});
    }
    httplib::Client& http() { return http_; }
    // As if a proxy in front had forwarded the request for `address`.
    void forwardedFor(const std::string& address) { http_.set_default_headers({{"X-Forwarded-For", address}}); }

private:
    httplib::Client http_;
    std::string key_;
};

// The newest code the outbox holds for `email`.
inline std::string lastOutboxCode(const std::filesystem::path& outbox, const std::string& email) {
    // A missing file reads as no lines and gives "".
    std::ifstream in(outbox);
    std::string line, code;
    while (std::getline(in, line)) {
        // Each line is parsed as its own JSON document; one that does not parse, such as a
        // half-written line, is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Later matches overwrite earlier ones, so the last line for the address wins.
        if (j.is_object() && j.value("to", "") == email) code = j.value("code", "");
    }
    return code;
}

// An empty otp asks for a code, a filled one verifies it; both go to the same path.
inline Json otpRecord(const std::string& email, const std::string& otp) {
    Json j;
    j["email"] = email;
    j["otp"] = otp;
    j["flag"] = "zh-TW";
    return j;
}

inline Json loginRecord(const std::string& email, const std::string& device, const std::string& token,
                        const std::string& backupData = "") {
    Json j;
    j["status_code"] = 0;
    j["email"] = email;
    j["login_type"] = 0;
    j["user_id"] = "";
    j["secret_guid"] = device;
    j["backup_data"] = backupData;
    j["flag"] = 1;
    j["session_token"] = token;
    return j;
}

inline Json realTimeRecord(int flag, const std::string& email, const std::string& device, const std::string& backupData,
                           const std::string& token) {
    Json j;
    j["flag"] = flag;
    j["email"] = email;
    j["secret_guid"] = device;
    j["backup_data"] = backupData;
    j["session_token"] = token;
    return j;
}

// Sends a code, reads it from the outbox and verifies it: the session token,
// or "" when any step failed.
inline std::string signIn(CloudTestClient& c, const std::filesystem::path& outbox, const std::string& email) {
    // Status 1 is the success value for both steps. The outbox is read once, straight after this
    // reply, so the code must be in the file by then.
    if (c.post("/sendOTP", otpRecord(email, "")).status() != 1) return {};
    const auto code = lastOutboxCode(outbox, email);
    auto r = c.post("/sendOTP", otpRecord(email, code));
    if (r.status() != 1) return {};
    // userdata is a string that itself holds JSON, hence the second parse. An empty string is
    // discarded there and ends as "".
    auto body = Json::parse(r.userdata(), nullptr, false);
    return body.is_object() ? body.value("session_token", "") : std::string();
}

}  // namespace cloudtest
