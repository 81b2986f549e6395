/*
 * Answers the app's cloud operations on top of one store: backups by code, one-time codes and
 * sessions, account sync, tags, event counts and sheet rows. cloud() picks the operation by number
 * and sheet() by the payload's "TP"; both answer with a status and a userdata text, and a refusal
 * is a reply, not an exception. A right one-time code or a login with a provider token yields a
 * session token, which sync and tag removal then require. Tries, limits and sessions live in the
 * store, so the object itself keeps nothing between calls but its config.
 */
#include "server/CloudService.h"

#include <ctime>

#include "engine/core/Log.h"
#include "server/BackupMerge.h"
#include "server/DevIdentityProvider.h"
#include "server/Digest.h"
#include "server/SecureRandom.h"

namespace cloud {
namespace {

constexpr const char* kTag = "Cloud";
// Stored with each record and asked for again on reading, so the code of a failure backup finds
// nothing in restore(). The values must stay as they are while stored records use them.
constexpr int kKindBackup = 0;
constexpr int kKindFailBackup = 1;

void refuse(const char* operation, const std::string& reason) {
    engine::Log::tagged(engine::LogLevel::Warning, kTag, std::string(operation) + " refused: " + reason);
}

// Missing, null and wrongly typed members all read as empty text, which leaves callers one case to
// test.
std::string text(const CloudService::Json& p, const char* key) {
    const auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes JSON integers only: 3.0 and "3" both give the fallback.
int64_t integer(const CloudService::Json& p, const char* key, int64_t fallback) {
    const auto it = p.find(key);
    return it != p.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Codes are typed by hand: case, blanks and dashes do not matter.
std::string normaliseCode(const std::string& code) {
    // "ab-c d" becomes "ABCD". Only a to z are raised, whatever the locale.
    std::string out;
    for (char c : code) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

// Expects the output of normaliseCode(). A code that fails here is answered without asking the
// store.
bool isCode(const std::string& code) {
    if (code.size() != CloudService::kCodeLength) return false;
    for (char c : code)
        if (std::string_view(CloudService::kCodeAlphabet).find(c) == std::string_view::npos) return false;
    return true;
}

// The day in UTC, whatever the server's time zone: 86399 gives 1970-01-01 and 86400 gives
// 1970-01-02. gmtime_r fills a local tm, so threads do not share a buffer.
std::string utcDay(int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// With the e-mail in the hash, equal codes for two addresses hash differently. The newline parts
// the two clearly, since normaliseEmail() refuses control characters.
std::string otpHash(const std::string& email, const std::string& code) { return Digest::sha256Hex(email + "\n" + code); }

}  // namespace

// The store, the delivery and the provider are borrowed and must outlive this object. devIdentity
// may be null, which turns provider tokens off.
CloudService::CloudService(CloudStore& store, OtpDelivery& delivery, const DevIdentityProvider* devIdentity,
                           CloudConfig config)
    : store_(store),
      delivery_(delivery),
      dev_(devIdentity),
      config_(std::move(config)) {}

// userdata is text by type, so structured answers are dumped first and arrive as JSON inside a
// JSON string.
CloudService::Json CloudService::reply(int status, const std::string& userdata) {
    Json r;
    r["status"] = status;
    r["userdata"] = userdata;
    return r;
}

// Gives the one spelling used as the key for accounts, codes, tags and sessions: " A@B " becomes
// "a@b". The check is light: 1 to 254 bytes after trimming, no control characters, and a first @
// that is neither at the start nor at the end. Bytes above 0x7f pass unchanged.
std::optional<std::string> CloudService::normaliseEmail(const std::string& email) {
    size_t b = 0, e = email.size();
    while (b < e && (email[b] == ' ' || email[b] == '\t')) ++b;
    while (e > b && (email[e - 1] == ' ' || email[e - 1] == '\t')) --e;
    std::string out = email.substr(b, e - b);
    if (out.empty() || out.size() > 254) return std::nullopt;
    for (auto& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return std::nullopt;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto at = out.find('@');
    if (at == std::string::npos || at == 0 || at == out.size() - 1) return std::nullopt;
    return out;
}

CloudService::Json CloudService::cloud(int type, const Json& p, const std::string& client) {
    if (!p.is_object()) return reply(0, "bad_request");
    switch (type) {
        case Backup: return backup(p, client);
        case Restore: return restore(p, client, false);
        // Deletion shares restore() so that both draw on the same allowance of attempts.
        case DeleteBackup: return restore(p, client, true);
        case FailBackup: return failBackup(p, client);
        case SendOtp: return otp(p);
        case CheckLogin: return checkLogin(p);
        case SetLogin: return setLogin(p);
        case RealTime: return realTime(p);
        case AddTag:
        case RemoveTag:
        case BulkRemoveTags: return tags(type, p);
        case EventCounter: return eventCounter(p);
        default: return reply(0, "bad_request");
    }
}

// Common to both kinds of backup: clears out expired records, then stores the data under a fresh
// random code. That code goes back as data_key and is what the client needs to ask for the data
// again.
CloudService::Json CloudService::storeWithCode(int kind, const std::string& data, const std::string& client) {
    const int64_t now = config_.now();
    const int64_t oldest = now - config_.backupRetentionSeconds;
    store_.purgeBackups(oldest);
    // A clash is a one-in-10^14 event; a few draws settle it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto code = SecureRandom::fromAlphabet(kCodeAlphabet, kCodeLength);
        switch (store_.putBackup(code, kind, data, now, client, oldest, config_.backupQuotaBytes)) {
            case CloudStore::PutResult::Stored: {
                Json r = reply(1);
                r["data_key"] = code;
                return r;
            }
            // This continues the for loop, so a new code is drawn. No other result is retried, and
            // four clashes in a row end as a storage failure.
            case CloudStore::PutResult::Taken: continue;
            case CloudStore::PutResult::OverQuota:
                refuse(kind == kKindBackup ? "backup" : "failure backup", "the client's storage quota is used up");
                return reply(0, "quota");
            case CloudStore::PutResult::Failed: return reply(0, "storage");
        }
    }
    return reply(0, "storage");
}

CloudService::Json CloudService::backup(const Json& p, const std::string& client) {
    std::string error;
    if (!BackupMerge::isFullRecord(p, &error)) {
        refuse("backup", error);
        return reply(0, "bad_request");
    }
    return storeWithCode(kKindBackup, p.dump(), client);
}

// The attempt is counted before the code is looked at, malformed ones included, because knowing a
// code is all it takes to read or delete a backup. By default an address has 10 attempts in 600
// seconds, restores and deletions together.
CloudService::Json CloudService::restore(const Json& p, const std::string& client, bool remove) {
    const char* op = remove ? "backup deletion" : "restore";
    if (!store_.allowEvent("restore", client, config_.now(), config_.restoreWindowSeconds, config_.restoreLimit)) {
        refuse(op, "too many attempts from one address");
        return reply(0, "rate_limited");
    }
    const auto code = normaliseCode(text(p, "data_key"));
    if (!isCode(code)) return reply(0, "not_found");
    if (remove) return reply(store_.deleteBackup(code, kKindBackup) ? 1 : 0);
    // The cut-off applies on reading too, so an expired backup is not found even when no purge has
    // run since.
    const auto data = store_.backup(code, kKindBackup, config_.now() - config_.backupRetentionSeconds);
    if (!data) return reply(0, "not_found");
    return reply(1, *data);
}

// Looser than backup(): both members may be missing and their text is not looked into, so data
// that no longer parses can still be kept.
CloudService::Json CloudService::failBackup(const Json& p, const std::string& client) {
    const auto db = p.find("dbData"), game = p.find("gameData");
    if ((db != p.end() && !db->is_string()) || (game != p.end() && !game->is_string())) {
        refuse("failure backup", "dbData and gameData must be text");
        return reply(0, "bad_request");
    }
    return storeWithCode(kKindFailBackup, p.dump(), client);
}

// Two calls in one: with no otp it sends a new code, with one it checks the code and opens a
// session. A missing, null or empty otp counts as none.
CloudService::Json CloudService::otp(const Json& p) {
    const auto email = normaliseEmail(text(p, "email"));
    if (!email) return reply(0, "bad_request");
    // A number or anything else than text is a malformed check, not a request
    // for a new code.
    if (const auto it = p.find("otp"); it != p.end() && !it->is_string() && !it->is_null()) {
        refuse("code check", "otp is not text");
        return reply(0, "bad_request");
    }
    const std::string typed = text(p, "otp");
    const int64_t now = config_.now();

    if (typed.empty()) {
        if (!store_.allowEvent("otp_send", *email, now, config_.otpSendWindowSeconds, config_.otpSendLimit)) {
            refuse("code request", "too many codes for one address");
            return reply(0, "rate_limited");
        }
        const auto code = SecureRandom::fromAlphabet("0123456789", 6);
        // Stored before it is sent, so a code that arrives can be checked at once. If delivery
        // fails it is taken out again, but the send still counts towards the limit.
        if (!store_.putOtp(*email, {otpHash(*email, code), now + config_.otpLifetimeSeconds, 0})) return reply(0, "storage");
        if (!delivery_.deliver(*email, code, text(p, "flag"))) {
            store_.deleteOtp(*email);
            return reply(0, "delivery");
        }
        return reply(1);
    }

    // The try is counted before the code is compared, in one statement.
    const auto pending = store_.countOtpTry(*email);
    if (!pending) return reply(0, "wrong_code");
    // tries includes the present one: with a maximum of 5 the fifth is still compared, and if
    // wrong it removes the code below. A code is already expired in the second that equals its
    // expiry time.
    if (pending->expires <= now || pending->tries > config_.otpMaxTries) {
        store_.deleteOtp(*email);
        return reply(0, "expired");
    }
    if (!Digest::equalConstantTime(otpHash(*email, typed), pending->codeHash)) {
        if (pending->tries >= config_.otpMaxTries) store_.deleteOtp(*email);
        return reply(0, "wrong_code");
    }
    // The code is used up before the session is made, and only if its hash is still the one
    // compared. Of two requests with the same right code, one gets a session and the other
    // "expired". If the session then cannot be stored, a new code is needed.
    if (!store_.takeOtp(*email, pending->codeHash)) return reply(0, "expired");
    const auto token = newSession(*email);
    if (token.empty()) return reply(0, "storage");
    Json body;
    body["session_token"] = token;
    return reply(1, body.dump());
}

// The client gets the random token and the store only its SHA-256, so stored sessions cannot be
// used as tokens. An empty result means the session was not stored.
std::string CloudService::newSession(const std::string& email) {
    // The second cut-off is the one sheet() uses with deletedSince(), so a deletion stays on
    // record for as long as it may be asked about.
    store_.purgeExpired(config_.now(), config_.now() - config_.deletionGraceSeconds);
    const auto token = SecureRandom::hex(32);
    if (!store_.addSession(Digest::sha256Hex(token), email, config_.now() + config_.sessionLifetimeSeconds)) return {};
    return token;
}

// Tries the token as a session, then, where allowed, as a provider's token; either must belong to
// the e-mail, which has to be normalised already. An ended session is returned too, with ended
// set, so each caller must decide: checkLogin() and setLogin() refuse it, while realTime() tells
// the device to log out.
std::optional<CloudService::Auth> CloudService::authenticate(const std::string& email, const std::string& token,
                                                             bool acceptProviderToken) {
    if (token.empty() || token.size() > 4096) return std::nullopt;
    if (auto s = store_.session(Digest::sha256Hex(token), config_.now()); s && s->email == email)
        return Auth{email, false, {}, s->ended};
    if (acceptProviderToken && dev_) {
        if (auto id = dev_->verify(token, config_.now())) {
            if (normaliseEmail(id->email) == email) return Auth{email, true, id->userId};
        }
    }
    return std::nullopt;
}

CloudService::Json CloudService::checkLogin(const Json& p) {
    const auto email = normaliseEmail(text(p, "email"));
    const auto auth = email ? authenticate(*email, text(p, "session_token"), true) : std::nullopt;
    if (!auth || auth->ended) {
        refuse("login check", "no valid token for the account");
        return reply(0, "unauthorized");
    }
    const auto account = store_.account(*email);
    // exists stays 0 for an account whose data does not parse or is blank. setLogin() makes the
    // same test, so 1 means a login would hand the server's copy back.
    bool exists = false;
    if (account) {
        const auto data = BackupMerge::parse(account->data);
        exists = data && BackupMerge::hasData(*data);
    }
    Json body;
    body["email"] = *email;
    body["exists"] = exists ? 1 : 0;
    return reply(1, body.dump());
}

// Makes the calling device the active one and settles whose data counts. If the account has data,
// that copy is returned and the upload is dropped; otherwise the upload becomes the account's data
// and userdata is empty. A provider token is exchanged for a new session, while a caller with a
// session gets its own token back.
CloudService::Json CloudService::setLogin(const Json& p) {
    const auto email = normaliseEmail(text(p, "email"));
    const auto auth = email ? authenticate(*email, text(p, "session_token"), true) : std::nullopt;
    if (!auth || auth->ended) {
        refuse("login", "no valid token for the account");
        return reply(0, "unauthorized");
    }
    const std::string device = text(p, "secret_guid");
    if (device.empty()) return reply(0, "bad_request");
    const std::string local = text(p, "backup_data");
    // No upload counts as a blank record. A broken one is refused before the account is touched.
    std::optional<Json> localRecord = BackupMerge::emptyRecord();
    if (!local.empty()) {
        std::string error;
        localRecord = BackupMerge::parse(local, &error);
        if (!localRecord) {
            refuse("login", "backup_data: " + error);
            return reply(0, "bad_request");
        }
    }
    const int loginType = static_cast<int>(integer(p, "login_type", 0));
    // The user id from a verified provider token goes before the one the payload claims.
    const std::string userId = auth->fromProvider ? auth->userId : text(p, "user_id");
    const int64_t now = config_.now();

    std::string serverCopy;
    bool existing = false;
    // The latest login names the active device; the account's data stays as
    // it is when it has any, and the device takes it over.
    const bool updated = store_.updateAccount(
        *email,
        [&](CloudStore::Account& a) {
            // Read inside the update rather than before it, so the copy returned is the one the
            // account held when this device took over.
            const auto data = BackupMerge::parse(a.data);
            existing = data && BackupMerge::hasData(*data);
            if (existing) serverCopy = a.data;
            else a.data = localRecord->dump();
            a.activeDevice = device;
            a.loginType = loginType;
            a.userId = userId;
            return true;
        },
        now);
    // A first login comes here, as there is no account yet for the update to change.
    if (!updated) {
        CloudStore::Account a{*email, localRecord->dump(), device, loginType, userId};
        if (!store_.putAccount(a, now)) return reply(0, "storage");
    }

    std::string token = text(p, "session_token");
    if (auth->fromProvider) {
        token = newSession(*email);
        if (token.empty()) return reply(0, "storage");
    }
    Json r = reply(1, existing ? serverCopy : "");
    r["session_token"] = token;
    return r;
}

// Flag 0 replaces the account's data, 1 merges into it and 9 deletes the account. userdata "1"
// means done and "-1" tells the device to log out, both with status 1. Provider tokens are not
// taken here: the device needs the session it got at login.
CloudService::Json CloudService::realTime(const Json& p) {
    const auto email = normaliseEmail(text(p, "email"));
    const auto auth = email ? authenticate(*email, text(p, "session_token"), false) : std::nullopt;
    if (!auth) {
        refuse("real-time upload", "no valid session for the account");
        return reply(0, "unauthorized");
    }
    // The account was deleted from another device: this one logs out.
    if (auth->ended) return reply(1, "-1");
    const std::string device = text(p, "secret_guid");
    const int64_t flag = integer(p, "flag", -1);
    const int64_t now = config_.now();

    // Handled before backup_data is parsed, so a deletion need not carry any. An account whose
    // active device is another one is left alone.
    if (flag == 9) {
        const auto account = store_.account(*email);
        if (account && account->activeDevice != device) return reply(1, "-1");
        return store_.deleteAccount(*email, now) ? reply(1, "1") : reply(0, "storage");
    }
    // A missing flag reads as -1 and is refused here.
    if (flag != 0 && flag != 1) return reply(0, "bad_request");

    std::string error;
    const auto incoming = BackupMerge::parse(text(p, "backup_data"), &error);
    if (!incoming) {
        refuse("real-time upload", "backup_data: " + error);
        return reply(0, "bad_request");
    }
    // The store's bool cannot tell a refusal from a failed write, so the callbacks note the reason
    // here. Missing remains when no callback ran, as when there is no account.
    enum class Outcome { Missing, Stale, Invalid, Stored } outcome = Outcome::Missing;
    // Only the device of the latest login may write, so a device that was
    // logged in elsewhere never replaces newer data.
    auto activeDevice = [&](const CloudStore::Account& a) {
        if (a.activeDevice == device) return true;
        outcome = Outcome::Stale;
        return false;
    };
    bool written = false;
    if (flag == 0) {
        // The device check runs inside the update, so that a login elsewhere does not come between
        // the check and the write. A callback that returns false asks for no write.
        written = store_.updateAccount(
            *email,
            [&](CloudStore::Account& a) {
                if (!activeDevice(a)) return false;
                a.data = incoming->dump();
                outcome = Outcome::Stored;
                return true;
            },
            now);
    } else {
        // Works on just the members the upload touches, given as a map from name to text. The map
        // is replaced only after the merge has succeeded, so a bad upload changes nothing.
        written = store_.updateAccountMembers(
            *email, BackupMerge::touchedMembers(*incoming),
            [&](CloudStore::Account& a, std::map<std::string, std::string>& parts) {
                if (!activeDevice(a)) return false;
                auto merged = BackupMerge::mergeMembers(parts, *incoming, &error);
                if (!merged) {
                    outcome = Outcome::Invalid;
                    return false;
                }
                parts = std::move(*merged);
                outcome = Outcome::Stored;
                return true;
            },
            now);
    }
    switch (outcome) {
        case Outcome::Missing:
        case Outcome::Stale: return reply(1, "-1");
        case Outcome::Invalid: refuse("real-time upload", error); return reply(0, "bad_request");
        // Stored means the callback agreed to the write; written tells whether the store carried
        // it out.
        case Outcome::Stored: return written ? reply(1, "1") : reply(0, "storage");
    }
    return reply(0, "storage");
}

// Takes 1 to 100 ids and checks them all before the store is called, so one that is not an integer
// means none is applied. Both removal types take the same path.
CloudService::Json CloudService::tags(int type, const Json& p) {
    const auto email = normaliseEmail(text(p, "email"));
    const auto ids = p.find("tag_ids");
    if (!email || ids == p.end() || !ids->is_array() || ids->empty() || ids->size() > 100) return reply(0, "bad_request");
    std::vector<int64_t> list;
    for (const auto& id : *ids) {
        if (!id.is_number_integer()) return reply(0, "bad_request");
        list.push_back(id.get<int64_t>());
    }
    // Anyone may add a tag to an address; only its session removes one.
    if (type != AddTag && !hasSession(*email, p)) {
        refuse("tag removal", "no session for the address");
        return reply(0, "unauthorized");
    }
    const bool ok = type == AddTag ? store_.addTags(*email, list) : store_.removeTags(*email, list);
    return reply(ok ? 1 : 0);
}

// Stricter than authenticate(): no provider token and no ended session will do. The e-mail must be
// normalised already.
bool CloudService::hasSession(const std::string& email, const Json& p) {
    const auto token = text(p, "session_token");
    if (token.empty() || token.size() > 4096) return false;
    const auto s = store_.session(Digest::sha256Hex(token), config_.now());
    return s && !s->ended && s->email == email;
}

// A count that is missing or not an integer reads as 1; 0 or 1001 is refused. Platform, version
// and language may be empty.
CloudService::Json CloudService::eventCounter(const Json& p) {
    const std::string id = text(p, "event_id");
    const int64_t count = integer(p, "count", 1);
    if (id.empty() || id.size() > 200 || count < 1 || count > 1000) return reply(0, "bad_request");
    const bool ok = store_.countEvent(utcDay(config_.now()), id, text(p, "platform"), text(p, "app_version"),
                                      text(p, "language"), count);
    return reply(ok ? 1 : 0);
}

// Writes a row to the table that "TP" names. The store's column list decides which members are
// kept, so others in the payload are dropped. The success status depends on the kind: for "40" it
// is 1 for a new row, 2 for one updated by install id and 3 for one updated by e-mail.
CloudService::Json CloudService::sheet(const Json& p, const std::string& client) {
    if (!p.is_object()) return reply(0, "bad_request");
    const std::string kind = text(p, "TP");
    const auto* columns = CloudStore::sheetColumns(kind);
    if (!columns) return reply(0, "bad_request");
    if (kind == "20" || kind == "25") {
        // Word error and quiz question reports are kept, but one install (or
        // one address making up installs) cannot fill a table. Each kind
        // counts on its own.
        const bool word = kind == "20";
        const std::string event = word ? "word_report" : "question_report";
        const std::string uuid = text(p, "uuid");
        const int64_t at = config_.now();
        // The address is counted first, and once it is over its limit the install is not counted.
        // By default a uuid has 50 reports a day, while an address sending a new uuid each time is
        // stopped after 500. Without a uuid the address stands in, and the prefixes keep the two
        // sorts of key apart.
        if (!store_.allowEvent(event + "_addr", client, at, config_.wordReportWindowSeconds,
                               config_.wordReportAddressLimit) ||
            !store_.allowEvent(event, uuid.empty() ? "addr:" + client : "uuid:" + uuid.substr(0, 128), at,
                               config_.wordReportWindowSeconds, config_.wordReportLimit)) {
            refuse(word ? "word error report" : "question report", "too many reports today");
            return reply(0, "rate_limited");
        }
    }
    std::map<std::string, std::string> values;
    const auto email = normaliseEmail(text(p, "email"));
    // Rows written under an address are replaced or removed only by its session.
    const bool owner = email && hasSession(*email, p);
    // Each column gets an entry: missing and null become "", text stays as it is, and other values
    // become their JSON text, such as 5 to "5".
    for (const auto& c : *columns) {
        const auto it = p.find(c);
        if (it == p.end() || it->is_null()) values[c] = "";
        else values[c] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    const int64_t now = config_.now();
    if (kind == "40") {
        // The survey is sent once by install id, then again with the e-mail.
        if (owner && store_.sheetUpdate(kind, "email", values["email"], values, now)) return reply(3);
        if (!values["uuid"].empty() && store_.sheetUpdate(kind, "uuid", values["uuid"], values, now)) return reply(2);
        return reply(store_.sheetInsert(kind, values, now) ? 1 : 0);
    }
    if (kind == "50") {
        if (owner && store_.sheetUpdate(kind, "email", values["email"], values, now)) return reply(1);
        return reply(store_.sheetInsert(kind, values, now) ? 1 : 0);
    }
    if (kind == "60") {
        // Sent right after an account's deletion, when its session has ended.
        const bool justDeleted = email && store_.deletedSince(*email, now - config_.deletionGraceSeconds);
        // Either a live session or a deletion within the grace period, 600 seconds by default, is
        // enough.
        if (!owner && !justDeleted) {
            refuse("login list removal", "no session for the address");
            return reply(0, "unauthorized");
        }
        // The removal is recorded before the rows of "50" go, so a failed insert leaves them in
        // place. Deleting no rows still counts as success; only a negative result is a failure.
        if (!store_.sheetInsert(kind, values, now)) return reply(0);
        return reply(store_.sheetDelete("50", "email", values["email"]) >= 0 ? 1 : 0);
    }
    // The remaining kinds, including reports that stayed within their limits, are plain inserts.
    return reply(store_.sheetInsert(kind, values, now) ? 1 : 0);
}

}  // namespace cloud
