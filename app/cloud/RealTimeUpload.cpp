/*
 * Carries a learner's changes from the buffer RT_Data_Backup to the pending text
 * RealTime_Cache_Data and from there to the cloud. A tick freezes the buffer if nothing is
 * pending, decorates a copy of the pending text with snapshot and session, and posts it. The reply
 * handler then clears the pending text, or keeps it for the next tick after a failure, and updates
 * the login status. A post number and an account key tie each reply to the post and login it
 * belongs to.
 */
#include "app/cloud/RealTimeUpload.h"

#include <stdexcept>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/core/DBManager.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "RealTime";

bool loggedIn() { return GameManager::User_Data_Login && GameManager::User_Data_Login->is_login(); }

// Which login a reply belongs to: a reply for a login that has since ended
// must not touch the next one.
std::string accountKey() {
    // Dereferences the login unchecked, so callers test loggedIn() first. The session token is
    // part of the key, so logging in again to the same address under a new token counts as another
    // login.
    const auto& l = *GameManager::User_Data_Login;
    return l.email + '\n' + l.session_token;
}

// The order matters: the game data joins the buffer before it is turned into text, and the buffer
// is emptied only once that text is taken. From then on the changes live in the pending payload
// alone.
void freeze() {
    auto& buffer = GameManager::RT_Data_Backup;
    buffer.gameData = DBManager::GetJsonGameData();
    const std::string text = buffer.ToJson();
    buffer.ClearData();
    const auto& l = *GameManager::User_Data_Login;
    GameManager::RealTime_Data.SetData(1, l.email, l.secret_guid, text);
    GameManager::RealTime_Data.session_token.clear();
    GameManager::RealTime_Cache_Data = GameManager::RealTime_Data.ToJson();
}

}  // namespace

RealTimeUpload::RunState* RealTimeUpload::state() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->service<RunState>() : nullptr;
}

void RealTimeUpload::Reset() {
    // Raising the number disowns the old post: if post 4 is in flight, the counter becomes 5 and a
    // late reply to 4 is dropped in onReply.
    if (RunState* s = state()) {
        s->inFlight = false;
        ++s->post;
    }
}

std::string RealTimeUpload::PrepareRealtimeDataForUpload(const std::string& pending) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below instead of throwing.
    auto record = nlohmann::ordered_json::parse(pending, nullptr, false);
    if (!record.is_object()) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "The pending payload is not a record; sent as it is.");
        return pending;
    }
    try {
        const std::string snapshot = CloudHooks::get().captureSupportSnapshot();
        if (!snapshot.empty() && record.contains("backup_data") && record["backup_data"].is_string()) {
            // "backup_data" is JSON held as a string inside the record, so it is parsed, changed
            // and dumped again. The record is assigned only at the end, so an exception on the way
            // leaves it as it was.
            auto data = nlohmann::ordered_json::parse(record["backup_data"].get<std::string>());
            if (!data.is_object()) throw std::runtime_error("backup_data is not an object");
            if (!data.contains("User") || !data["User"].is_array()) data["User"] = nlohmann::ordered_json::array();
            auto& user = data["User"];
            bool replaced = false;
            // Keys sit at even places only; a key-like value at an odd place is a value.
            for (size_t i = 0; i + 1 < user.size(); i += 2) {
                if (user[i].is_string() && user[i].get<std::string>() == kSnapshotKey) {
                    user[i + 1] = snapshot;
                    replaced = true;
                    break;
                }
            }
            // A list ["a", "1"] without the key becomes ["a", "1", "supportContactSnapshot",
            // snapshot], which keeps the key at an even place.
            if (!replaced) {
                user.push_back(kSnapshotKey);
                user.push_back(snapshot);
            }
            record["backup_data"] = data.dump();
        }
    } catch (const std::exception& e) {
        // Logs the exception's type only, since a parser's message can quote part of the data. The
        // upload goes on without a fresh snapshot.
        engine::Log::warning(std::string("[SupportContact] Could not refresh realtime diagnostic snapshot: ") +
                             typeid(e).name());
    }
    return record.dump();
}

void RealTimeUpload::RealTimeBackup() {
    RunState* s = state();
    if (!s || !loggedIn()) return;
    // A post whose host went away never answers; it must not block the uploads.
    if (s->inFlight && CloudRequestHost::currentId() != s->postHost) Reset();
    // While a payload is pending, new changes stay in the buffer; they are frozen by the first
    // tick that finds the pending text empty.
    if (GameManager::RealTime_Cache_Data.empty() && GameManager::RT_Data_Backup.HasData()) freeze();
    if (GameManager::RealTime_Cache_Data.empty() || s->inFlight) return;

    // Kept without snapshot and session, because onReply compares it with the pending text, which
    // has neither.
    const std::string sent = GameManager::RealTime_Cache_Data;
    auto record = nlohmann::ordered_json::parse(PrepareRealtimeDataForUpload(sent), nullptr, false);
    if (!record.is_object()) return;  // logged by the preparation
    // The session goes last and only on the wire; the pending payload never holds it.
    record.erase("session_token");
    if (!GameManager::User_Data_Login->session_token.empty())
        record["session_token"] = GameManager::User_Data_Login->session_token;

    s->inFlight = true;
    const uint64_t post = ++s->post;
    const std::string account = accountKey();
    CloudRequestHost::run(CloudRequest::UploadData(
        CloudRequestType::RealTime, DBManager::Encrypt(record.dump()),
        [post, sent, account](std::optional<std::string> body) {
            onReply(post, sent, account, CloudReply::Read(body, kTag));
        },
        kPostTimeoutSeconds));
    // Remembers the host that carries this post, so that a later tick can notice when another host
    // has taken its place.
    s->postHost = CloudRequestHost::currentId();
}

void RealTimeUpload::onReply(uint64_t post, const std::string& sent, const std::string& account,
                             const std::optional<CloudReply>& reply) {
    RunState* s = state();
    // This test must come before inFlight is cleared, or an outdated reply would open the way for
    // a second post beside the current one.
    if (!s || post != s->post) return;  // forgotten by Reset
    s->inFlight = false;
    if (!loggedIn() || accountKey() != account) return;
    auto& login = *GameManager::User_Data_Login;
    if (!reply || !reply->ok()) {
        if (reply) engine::Log::tagged(engine::LogLevel::Error, kTag, "error");
        // The failing payload is posted again on later ticks, so the status is saved only when it
        // changes, not after each failed attempt.
        if (login.status_code != 2) {
            login.SetStatusCode(2);
            login.Save();
        }
        return;
    }
    // Only the payload this post carried; a newer one waits for its own reply.
    if (GameManager::RealTime_Cache_Data == sent) GameManager::RealTime_Cache_Data.clear();
    // An accepted reply steers the login through its userdata: "-1" ends it, "1" sets status 1
    // unless it is set already, and other values leave the status alone.
    if (reply->userdata == "-1") {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "The cloud ended this device's login.");
        login.LogoutFinish(-1);
    } else if (reply->userdata == "1" && login.status_code != 1) {
        login.SetStatusCode(1);
        login.Save();
    }
}
