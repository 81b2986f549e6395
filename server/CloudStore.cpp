/*
 * Keeps backups, accounts, sessions, one-time codes, rate limits, form sheets, mailing tags, event
 * counters and a JSON tree in a single SQLite database. open() must succeed first: it creates the
 * tables and adds what an existing store lacks, and without a connection the queries fail and
 * report it through their return values. Public methods that touch the database take mutex_ and
 * then run short-lived Statement objects, while the methods ending in Locked expect the caller to
 * hold it already. An account's copy is split into members through BackupMerge and put together
 * again on reading, so that one member can change without rewriting the rest. Times are supplied
 * by the caller as plain integers; no clock is read here.
 */
#include "server/CloudStore.h"

#include <sqlite3.h>

#include <variant>

#include "engine/core/Log.h"
#include "server/BackupMerge.h"
#include "server/PrivateFiles.h"

namespace cloud {
namespace {

constexpr const char* kTag = "CloudStore";

using Value = std::variant<int64_t, std::string>;

// Call it straight after the failing SQLite call: sqlite3_errmsg describes the latest call on the
// connection, so another one in between would replace the message.
void logError(sqlite3* db, const std::string& what) {
    engine::Log::tagged(engine::LogLevel::Error, kTag, what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement with its values bound; finalised on scope exit.
class Statement {
public:
    // Values bind by position, the first to parameter 1. If there is no database or the SQL does
    // not compile, stmt_ stays null and step() returns an error, so callers need only check the
    // result of step() or run().
    Statement(sqlite3* db, const std::string& sql, const std::vector<Value>& values) : db_(db) {
        if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            logError(db_, "prepare failed");
            stmt_ = nullptr;
            return;
        }
        for (size_t i = 0; i < values.size(); ++i) {
            const int idx = static_cast<int>(i + 1);
            if (auto* n = std::get_if<int64_t>(&values[i])) sqlite3_bind_int64(stmt_, idx, *n);
            else {
                const auto& s = std::get<std::string>(values[i]);
                // SQLITE_TRANSIENT makes SQLite copy the text. The values usually come from a
                // temporary vector that is gone before a named Statement is stepped, so
                // SQLITE_STATIC would leave dangling pointers here.
                sqlite3_bind_text(stmt_, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
    }
    ~Statement() { if (stmt_) sqlite3_finalize(stmt_); }
    // A copy would finalise the same sqlite3_stmt twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // SQLITE_ROW, SQLITE_DONE or an error (logged).
    int step() {
        if (!stmt_) return SQLITE_ERROR;
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) logError(db_, "statement failed");
        return rc;
    }
    // For statements that yield no rows: a first step that returns SQLITE_ROW counts as failure
    // here. True says that the statement ran, not that it matched a row; callers that care ask
    // sqlite3_changes.
    bool run() { return step() == SQLITE_DONE; }
    // Valid only after step() returned SQLITE_ROW. The length comes from sqlite3_column_bytes, so
    // text with embedded zero bytes survives; SQL NULL reads as an empty string.
    std::string text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : "";
    }
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Describes one sheet. The column names serve both to create the table and to build its
// statements, and they are spliced into SQL unquoted, so they must be plain identifiers.
struct SheetKind {
    const char* kind;
    const char* table;
    std::vector<std::string> columns;
};

// The single list of sheets. Table and column names that reach the sheet SQL come from here or are
// checked against it. A column added to an existing entry does not appear in a database that
// already has the table, since open() only creates missing tables; it needs an ALTER TABLE as
// well.
const std::vector<SheetKind>& sheetKinds() {
    static const std::vector<SheetKind> kinds = {
        {"10", "sheet_contact", {"email", "title", "content", "info", "numbers", "login_email"}},
        {"20", "sheet_word_error",
         {"dbidnew", "dbid", "orchard", "plot", "word", "choice", "category", "description", "uuid", "login_email",
          "language"}},
        {"25", "sheet_question_report",
         {"version", "orchard", "word", "question", "options", "selected", "uuid", "login_email", "language"}},
        {"40", "sheet_survey", {"uuid", "email", "survey_0", "survey_1", "plots", "version", "logindays", "platform"}},
        {"50", "sheet_login_list", {"uuid", "email", "language", "plots", "logindays", "platform", "version"}},
        {"60", "sheet_login_removal", {"email"}},
    };
    return kinds;
}

// The pointer goes into the static list and stays valid; null means an unknown kind.
const SheetKind* findKind(const std::string& kind) {
    for (const auto& k : sheetKinds())
        if (kind == k.kind) return &k;
    return nullptr;
}

// Column names cannot be bound as parameters, so a name given by a caller must pass this check
// before it is joined into SQL.
bool hasColumn(const SheetKind& k, const std::string& c) {
    for (const auto& col : k.columns)
        if (col == c) return true;
    return false;
}

}  // namespace

CloudStore::~CloudStore() { close(); }

// May be called repeatedly, as the destructor does after an explicit close: db_ is null after the
// first call.
void CloudStore::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Runs one or more statements separated by semicolons and stops at the first that fails.
// Statements that already ran stay in effect unless a transaction encloses them. The caller holds
// mutex_.
bool CloudStore::execLocked(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, std::string("exec failed: ") + (err ? err : "?"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool CloudStore::open(const std::filesystem::path& dataDir) {
    std::lock_guard<std::mutex> lock(mutex_);
    // SQLite gives its journal files the mode of the database file.
    if (!PrivateFiles::prepareFolder(dataDir) || !PrivateFiles::touch(dataDir / "cloud.db")) return false;
    const auto path = (dataDir / "cloud.db").string();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        logError(db_, "cannot open " + path);
        // SQLite usually hands out a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // Runs at each open, so every statement must tolerate an existing store. IF NOT EXISTS leaves
    // an existing table as it is; a changed column list in this text does not alter it.
    std::string schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS backups(code TEXT NOT NULL, kind INTEGER NOT NULL, data TEXT NOT NULL,"
        " created INTEGER NOT NULL, PRIMARY KEY(code, kind));"
        "CREATE INDEX IF NOT EXISTS backups_created ON backups(created);"
        "CREATE TABLE IF NOT EXISTS rate_events(scope TEXT NOT NULL, key TEXT NOT NULL, at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS rate_events_key ON rate_events(scope, key, at);"
        "CREATE TABLE IF NOT EXISTS deleted_accounts(email TEXT PRIMARY KEY, at INTEGER NOT NULL);"
        // An account's copy member by member; accounts.data then stays ''.
        "CREATE TABLE IF NOT EXISTS account_parts(email TEXT NOT NULL, member TEXT NOT NULL, pos INTEGER NOT NULL,"
        " text TEXT NOT NULL, PRIMARY KEY(email, member));"
        "CREATE TABLE IF NOT EXISTS accounts(email TEXT PRIMARY KEY, data TEXT NOT NULL, active_device TEXT NOT NULL,"
        " login_type INTEGER NOT NULL, user_id TEXT NOT NULL, created INTEGER NOT NULL, updated INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, email TEXT NOT NULL, expires INTEGER NOT NULL,"
        " ended INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS sessions_email ON sessions(email);"
        "CREATE TABLE IF NOT EXISTS otps(email TEXT PRIMARY KEY, code_hash TEXT NOT NULL, expires INTEGER NOT NULL,"
        " tries INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS mailing_tags(email TEXT NOT NULL, tag_id INTEGER NOT NULL, PRIMARY KEY(email, tag_id));"
        "CREATE TABLE IF NOT EXISTS event_counters(day TEXT NOT NULL, event_id TEXT NOT NULL, platform TEXT NOT NULL,"
        " app_version TEXT NOT NULL, language TEXT NOT NULL, count INTEGER NOT NULL,"
        " PRIMARY KEY(day, event_id, platform, app_version, language));"
        // The hosted JSON tree, one row per leaf under its '/'-joined path.
        "CREATE TABLE IF NOT EXISTS tree_leaves(path TEXT PRIMARY KEY, value TEXT NOT NULL);";
    for (const auto& k : sheetKinds()) {
        // AUTOINCREMENT keeps ids rising and does not reuse those of deleted rows, so the highest
        // id is the row inserted last. sheetUpdate relies on that.
        schema += std::string("CREATE TABLE IF NOT EXISTS ") + k.table +
                  "(id INTEGER PRIMARY KEY AUTOINCREMENT, received INTEGER NOT NULL";
        for (const auto& c : k.columns) schema += ", " + c + " TEXT NOT NULL DEFAULT ''";
        schema += ");";
    }
    if (!execLocked(schema.c_str())) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    // Stores from before per-client quotas lack the client column.
    bool hasClient = false;
    {
        // table_info gives one row per column, with the name in result column 1. The surrounding
        // block finalises the statement before the table is altered.
        Statement info(db_, "PRAGMA table_info(backups)", {});
        while (info.step() == SQLITE_ROW) hasClient = hasClient || info.text(1) == "client";
    }
    // A fresh store takes this path too, because the CREATE TABLE above has no client column; the
    // index must therefore be made here and not in the schema. Existing rows get an empty client,
    // and later opens find the column and skip the step.
    if (!hasClient && !execLocked("ALTER TABLE backups ADD COLUMN client TEXT NOT NULL DEFAULT '';"
                                  "CREATE INDEX IF NOT EXISTS backups_client ON backups(client, created);")) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

// The quota covers what this client stored since notBefore. With quotaBytes 100 and 60 bytes in
// use, 40 more bytes fit and 41 give OverQuota. Checks and insert share one hold of mutex_, so two
// calls on this store cannot both use the same remaining space.
CloudStore::PutResult CloudStore::putBackup(const std::string& code, int kind, const std::string& data, int64_t now,
                                            const std::string& client, int64_t notBefore, uint64_t quotaBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The cast makes LENGTH count bytes, to match data.size(); on text it would count characters,
    // and "é" would weigh 1 instead of 2. COALESCE turns the NULL sum of a client without rows
    // into 0.
    Statement used(db_, "SELECT COALESCE(SUM(LENGTH(CAST(data AS BLOB))),0) FROM backups WHERE client=? AND created>=?",
                   {client, notBefore});
    if (used.step() != SQLITE_ROW) return PutResult::Failed;
    if (static_cast<uint64_t>(used.integer(0)) + data.size() > quotaBytes) return PutResult::OverQuota;
    // Age plays no part: a backup too old for backup() to return still occupies its code until
    // purgeBackups removes it. The separate result lets a caller tell a collision from a failure
    // and pick another code.
    Statement taken(db_, "SELECT 1 FROM backups WHERE code=? AND kind=?", {code, int64_t{kind}});
    if (taken.step() == SQLITE_ROW) return PutResult::Taken;
    return Statement(db_, "INSERT INTO backups(code, kind, data, created, client) VALUES(?,?,?,?,?)",
                     {code, int64_t{kind}, data, now, client})
                   .run()
               ? PutResult::Stored
               : PutResult::Failed;
}

// A row older than notBefore reads as absent, even if it has not been purged. One created exactly
// at notBefore is still returned, and purgeBackups with the same bound keeps it.
std::optional<std::string> CloudStore::backup(const std::string& code, int kind, int64_t notBefore) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT data FROM backups WHERE code=? AND kind=? AND created>=?", {code, int64_t{kind}, notBefore});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return s.text(0);
}

bool CloudStore::deleteBackup(const std::string& code, int kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Statement(db_, "DELETE FROM backups WHERE code=? AND kind=?", {code, int64_t{kind}}).run()) return false;
    // The DELETE also succeeds when nothing matched, so the change count decides. It belongs to
    // the latest write on the connection, hence the read under the same lock.
    return sqlite3_changes(db_) > 0;
}

void CloudStore::purgeBackups(int64_t before) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement(db_, "DELETE FROM backups WHERE created<?", {before}).run();
}

// Needs mutex_ held. Without withData the copy is neither read nor assembled, and data comes back
// empty.
std::optional<CloudStore::Account> CloudStore::accountLocked(const std::string& email, bool withData) {
    Account a;
    {
        // Both queries return the same five columns, the short one with '' in place of data, so
        // the indexes below fit either.
        Statement s(db_, withData ? "SELECT email, data, active_device, login_type, user_id FROM accounts WHERE email=?"
                                  : "SELECT email, '', active_device, login_type, user_id FROM accounts WHERE email=?",
                    {email});
        if (s.step() != SQLITE_ROW) return std::nullopt;
        a.email = s.text(0);
        a.data = s.text(1);
        a.activeDevice = s.text(2);
        a.loginType = static_cast<int>(s.integer(3));
        a.userId = s.text(4);
    }
    // An empty data column marks an account stored member by member. Ordering by pos restores the
    // sequence in which the members were written.
    if (withData && a.data.empty()) {
        BackupMerge::Members members;
        Statement parts(db_, "SELECT member, text FROM account_parts WHERE email=? ORDER BY pos", {email});
        while (parts.step() == SQLITE_ROW) members.emplace_back(parts.text(0), parts.text(1));
        a.data = BackupMerge::assemble(members);
    }
    return a;
}

// Updates or adds the given members and leaves the others alone; a member missing from the map is
// not deleted. It stops at the first failure with earlier members already written, so it must run
// inside a transaction.
bool CloudStore::writePartsLocked(const std::string& email, const std::map<std::string, std::string>& parts) {
    for (const auto& [member, text] : parts) {
        // A known member keeps its pos. A new one goes to the end: after positions 0, 1 and 2 it
        // gets 3, and in an empty account -1 + 1 gives 0.
        if (!Statement(db_,
                       "INSERT INTO account_parts(email, member, pos, text) VALUES(?1, ?2,"
                       " (SELECT COALESCE(MAX(pos), -1) + 1 FROM account_parts WHERE email=?1), ?3)"
                       " ON CONFLICT(email, member) DO UPDATE SET text=excluded.text",
                       {email, member, text})
                 .run())
            return false;
    }
    return true;
}

bool CloudStore::putAccountLocked(const Account& a, int64_t now) {
    // Stored member by member when the copy reads as an object, else whole.
    const auto members = BackupMerge::members(a.data);
    // A savepoint works both on its own and inside an open transaction, where BEGIN would fail.
    if (!execLocked("SAVEPOINT put_account")) return false;
    // The conflict clause leaves created out, so the first creation time survives later writes.
    // Old parts are deleted in either form of storage; otherwise members no longer in the copy
    // would reappear when it is assembled.
    bool ok = Statement(db_,
                        "INSERT INTO accounts(email, data, active_device, login_type, user_id, created, updated)"
                        " VALUES(?,?,?,?,?,?,?) ON CONFLICT(email) DO UPDATE SET data=excluded.data,"
                        " active_device=excluded.active_device, login_type=excluded.login_type,"
                        " user_id=excluded.user_id, updated=excluded.updated",
                        {a.email, members ? std::string() : a.data, a.activeDevice, int64_t{a.loginType}, a.userId, now, now})
                  .run() &&
              Statement(db_, "DELETE FROM account_parts WHERE email=?", {a.email}).run();
    for (size_t i = 0; ok && members && i < members->size(); ++i)
        ok = Statement(db_, "INSERT INTO account_parts(email, member, pos, text) VALUES(?,?,?,?)",
                       {a.email, (*members)[i].first, static_cast<int64_t>(i), (*members)[i].second})
                 .run();
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE below is needed
    // on failure as well as on success.
    if (!ok) execLocked("ROLLBACK TO put_account");
    execLocked("RELEASE put_account");
    return ok;
}

std::optional<CloudStore::Account> CloudStore::account(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    return accountLocked(email);
}

bool CloudStore::putAccount(const Account& a, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    return putAccountLocked(a, now);
}

// Read, change and write happen under one hold of mutex_, so no other call on this store comes
// between. For the same reason change must not call the store's locking methods: the mutex is not
// recursive. If change returns false, nothing is written. It should leave email as it is, because
// the write goes to the row named in the record.
bool CloudStore::updateAccount(const std::string& email, const std::function<bool(Account&)>& change, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto a = accountLocked(email);
    if (!a || !change(*a)) return false;
    return putAccountLocked(*a, now);
}

// Hands change only the listed members, then writes back the account fields and whatever the map
// holds. Erasing an entry from the map keeps the stored member, and edits to Account::data are not
// saved. change runs with mutex_ held and must not call back into the store.
bool CloudStore::updateAccountMembers(
    const std::string& email, const std::vector<std::string>& members,
    const std::function<bool(Account&, std::map<std::string, std::string>& parts)>& change, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto a = accountLocked(email, false);
    if (!a) return false;
    {
        // A copy from before member-by-member storage is split first.
        Statement whole(db_, "SELECT data FROM accounts WHERE email=? AND data<>''", {email});
        if (whole.step() == SQLITE_ROW) {
            Account full = *a;
            full.data = whole.text(0);
            // Parts are read only while the data column is empty. Adding parts beside a copy that
            // cannot be split would hide the new text, so the update is refused.
            if (!BackupMerge::members(full.data)) {
                logError(db_, "the stored copy of an account is not a record");
                return false;
            }
            // This conversion is complete in itself and stays in place even if change declines the
            // update afterwards.
            if (!putAccountLocked(full, now)) return false;
        }
    }
    std::map<std::string, std::string> parts;
    // A member that is not stored gets no map entry, so change can tell an absent member from one
    // with empty text.
    for (const auto& m : members) {
        Statement s(db_, "SELECT text FROM account_parts WHERE email=? AND member=?", {email, m});
        if (s.step() == SQLITE_ROW) parts[m] = s.text(0);
    }
    if (!change(*a, parts)) return false;
    // Opened only after change has returned, so the database write lock is not held while the
    // callback runs. Fields and members are then saved together or not at all.
    if (!execLocked("BEGIN IMMEDIATE")) return false;
    const bool ok = Statement(db_, "UPDATE accounts SET active_device=?, login_type=?, user_id=?, updated=? WHERE email=?",
                              {a->activeDevice, int64_t{a->loginType}, a->userId, now, email})
                        .run() &&
                    writePartsLocked(email, parts);
    if (!ok) {
        execLocked("ROLLBACK");
        return false;
    }
    return execLocked("COMMIT");
}

// The four statements succeed or fail as one. Sessions are marked ended instead of being removed,
// so session() can still recognise a token of a deleted account, and the deletion time is kept for
// deletedSince. An address without an account also gets that record and returns true.
bool CloudStore::deleteAccount(const std::string& email, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!execLocked("BEGIN IMMEDIATE")) return false;
    const bool ok = Statement(db_, "DELETE FROM accounts WHERE email=?", {email}).run() &&
                    Statement(db_, "DELETE FROM account_parts WHERE email=?", {email}).run() &&
                    Statement(db_, "UPDATE sessions SET ended=1 WHERE email=?", {email}).run() &&
                    Statement(db_, "INSERT OR REPLACE INTO deleted_accounts(email, at) VALUES(?,?)", {email, now}).run();
    if (!ok) {
        execLocked("ROLLBACK");
        return false;
    }
    return execLocked("COMMIT");
}

// The hash is the primary key, so adding one that is already stored fails and leaves the first
// session untouched.
bool CloudStore::addSession(const std::string& tokenHash, const std::string& email, int64_t expires) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Statement(db_, "INSERT INTO sessions(token_hash, email, expires) VALUES(?,?,?)", {tokenHash, email, expires})
        .run();
}

// A session is over at the very second it expires, the same bound that purgeExpired uses. An ended
// session is still returned with its flag set, so a caller must test the flag before accepting it.
std::optional<CloudStore::Session> CloudStore::session(const std::string& tokenHash, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT email, ended FROM sessions WHERE token_hash=? AND expires>?", {tokenHash, now});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return Session{s.text(0), s.integer(1) != 0};
}

// Sessions and codes go by their own expiry time, whereas deletion records go by the separate
// bound deletedBefore. That bound must not be later than the since passed to deletedSince, or
// records still asked for would be gone.
void CloudStore::purgeExpired(int64_t now, int64_t deletedBefore) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement(db_, "DELETE FROM sessions WHERE expires<=?", {now}).run();
    Statement(db_, "DELETE FROM otps WHERE expires<=?", {now}).run();
    Statement(db_, "DELETE FROM deleted_accounts WHERE at<?", {deletedBefore}).run();
}

// One code per address: a new one replaces the old together with its count of tries.
bool CloudStore::putOtp(const std::string& email, const Otp& otp) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Statement(db_, "INSERT OR REPLACE INTO otps(email, code_hash, expires, tries) VALUES(?,?,?,?)",
                     {email, otp.codeHash, otp.expires, int64_t{otp.tries}})
        .run();
}

// Expiry is not checked here; the caller has to compare expires with its own time.
std::optional<CloudStore::Otp> CloudStore::otp(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT code_hash, expires, tries FROM otps WHERE email=?", {email});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return Otp{s.text(0), s.integer(1), static_cast<int>(s.integer(2))};
}

// Counts a try and reads the row in one statement, so concurrent guesses each see a different
// number. The returned tries includes this one: a row at 0 comes back as 1. Expired codes are
// counted and returned too, and nullopt means no row or a failure.
std::optional<CloudStore::Otp> CloudStore::countOtpTry(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "UPDATE otps SET tries=tries+1 WHERE email=? RETURNING code_hash, expires, tries", {email});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    Otp o{s.text(0), s.integer(1), static_cast<int>(s.integer(2))};
    // Runs the statement on to its end. The values were copied out beforehand because the row is
    // no longer readable after this step.
    s.step();
    return o;
}

// Uses a code up. Matching the hash as well protects a newer code issued in the meantime, and of
// two callers with the same code only the one whose DELETE removed the row gets true.
bool CloudStore::takeOtp(const std::string& email, const std::string& codeHash) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Statement(db_, "DELETE FROM otps WHERE email=? AND code_hash=?", {email, codeHash}).run()) return false;
    return sqlite3_changes(db_) > 0;
}

// A sliding window: true while fewer than max events of this key lie within it, and the event is
// then recorded. With max 3, the third call passes and the fourth is refused. A refused call is
// not recorded, so retrying does not prolong the wait. A database error also refuses.
bool CloudStore::allowEvent(const std::string& scope, const std::string& key, int64_t now, int64_t windowSeconds,
                            int max) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the write lock before counting, so another connection cannot add an event between the
    // count and the insert.
    if (!execLocked("BEGIN IMMEDIATE")) return false;
    // Clears the entire scope, not just this key, so calls sharing a scope should use the same
    // window; a shorter one would drop events that a longer one still counts. At now 1000 with a
    // window of 60, an event at 940 goes and one at 941 stays. The count below relies on this and
    // has no time condition.
    Statement(db_, "DELETE FROM rate_events WHERE scope=? AND at<=?", {scope, now - windowSeconds}).run();
    bool within = false;
    {
        Statement count(db_, "SELECT COUNT(*) FROM rate_events WHERE scope=? AND key=?", {scope, key});
        within = count.step() == SQLITE_ROW && count.integer(0) < max;
    }
    const bool ok = !within || Statement(db_, "INSERT INTO rate_events(scope, key, at) VALUES(?,?,?)", {scope, key, now}).run();
    execLocked(ok ? "COMMIT" : "ROLLBACK");
    return within && ok;
}

// The bound is inclusive. A failed query gives false, just like an address with no record.
bool CloudStore::deletedSince(const std::string& email, int64_t since) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT 1 FROM deleted_accounts WHERE email=? AND at>=?", {email, since});
    return s.step() == SQLITE_ROW;
}

// True means the statement ran, whether or not a code was there.
bool CloudStore::deleteOtp(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Statement(db_, "DELETE FROM otps WHERE email=?", {email}).run();
}

const std::vector<std::string>* CloudStore::sheetColumns(const std::string& kind) {
    const auto* k = findKind(kind);
    return k ? &k->columns : nullptr;
}

// Only columns of the sheet are used: unknown keys in values are ignored and missing ones are
// stored as ''. Kind "60" produces INSERT INTO sheet_login_removal(received, email) VALUES(?,?).
// The lock is taken late because the text is built from constant data and arguments.
bool CloudStore::sheetInsert(const std::string& kind, const std::map<std::string, std::string>& values, int64_t now) {
    const auto* k = findKind(kind);
    if (!k) return false;
    std::string sql = std::string("INSERT INTO ") + k->table + "(received";
    std::string marks = "?";
    std::vector<Value> bound{now};
    for (const auto& c : k->columns) {
        sql += ", " + c;
        marks += ",?";
        const auto it = values.find(c);
        bound.emplace_back(it == values.end() ? std::string() : it->second);
    }
    sql += ") VALUES(" + marks + ")";
    std::lock_guard<std::mutex> lock(mutex_);
    return Statement(db_, sql, bound).run();
}

// Replaces the newest row whose keyColumn equals key, and returns false if there is none.
bool CloudStore::sheetUpdate(const std::string& kind, const std::string& keyColumn, const std::string& key,
                             const std::map<std::string, std::string>& values, int64_t now) {
    const auto* k = findKind(kind);
    if (!k || !hasColumn(*k, keyColumn)) return false;
    std::string sql = std::string("UPDATE ") + k->table + " SET received=?";
    std::vector<Value> bound{now};
    for (const auto& c : k->columns) {
        // Each column is overwritten, so one missing from values becomes ''. That includes the key
        // column: leave it out and the row can no longer be found by its key.
        sql += ", " + c + "=?";
        const auto it = values.find(c);
        bound.emplace_back(it == values.end() ? std::string() : it->second);
    }
    // Older rows with the same key stay as they are. Without a match MAX gives NULL, which equals
    // no id, so nothing changes. The key is bound last because its parameter comes last in the
    // text.
    sql += std::string(" WHERE id=(SELECT MAX(id) FROM ") + k->table + " WHERE " + keyColumn + "=?)";
    bound.emplace_back(key);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Statement(db_, sql, bound).run()) return false;
    return sqlite3_changes(db_) > 0;
}

// Deletes all matching rows and returns their number. 0 means no match, while -1 means an unknown
// kind or column or a failed statement.
int CloudStore::sheetDelete(const std::string& kind, const std::string& keyColumn, const std::string& key) {
    const auto* k = findKind(kind);
    if (!k || !hasColumn(*k, keyColumn)) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Statement(db_, std::string("DELETE FROM ") + k->table + " WHERE " + keyColumn + "=?", {key}).run()) return -1;
    return sqlite3_changes(db_);
}

// False covers an unknown kind or column and a failed query as well as a missing row.
bool CloudStore::sheetHas(const std::string& kind, const std::string& keyColumn, const std::string& key) {
    const auto* k = findKind(kind);
    if (!k || !hasColumn(*k, keyColumn)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, std::string("SELECT 1 FROM ") + k->table + " WHERE " + keyColumn + "=? LIMIT 1", {key});
    return s.step() == SQLITE_ROW;
}

int CloudStore::sheetCount(const std::string& kind) {
    const auto* k = findKind(kind);
    if (!k) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, std::string("SELECT COUNT(*) FROM ") + k->table, {});
    return s.step() == SQLITE_ROW ? static_cast<int>(s.integer(0)) : -1;
}

// Tags already present are ignored. There is no enclosing transaction, so after a failure the
// earlier tags remain stored, and the whole list can be sent again.
bool CloudStore::addTags(const std::string& email, const std::vector<int64_t>& tags) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto t : tags)
        if (!Statement(db_, "INSERT OR IGNORE INTO mailing_tags(email, tag_id) VALUES(?,?)", {email, t}).run()) return false;
    return true;
}

// Like addTags, it stops at the first failure and keeps what was done. Removing a tag that is not
// there counts as success.
bool CloudStore::removeTags(const std::string& email, const std::vector<int64_t>& tags) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto t : tags)
        if (!Statement(db_, "DELETE FROM mailing_tags WHERE email=? AND tag_id=?", {email, t}).run()) return false;
    return true;
}

std::vector<int64_t> CloudStore::tags(const std::string& email) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT tag_id FROM mailing_tags WHERE email=? ORDER BY tag_id", {email});
    std::vector<int64_t> out;
    while (s.step() == SQLITE_ROW) out.push_back(s.integer(0));
    return out;
}

// Adds to the counter for this exact combination, or creates it: with 5 stored, a count of 3 makes
// 8.
bool CloudStore::countEvent(const std::string& day, const std::string& eventId, const std::string& platform,
                            const std::string& appVersion, const std::string& language, int64_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Statement(db_,
                     "INSERT INTO event_counters(day, event_id, platform, app_version, language, count)"
                     " VALUES(?,?,?,?,?,?) ON CONFLICT(day, event_id, platform, app_version, language)"
                     " DO UPDATE SET count=count+excluded.count",
                     {day, eventId, platform, appVersion, language, count})
        .run();
}

// Sums over all days, platforms, versions and languages. An unknown event and a failed query both
// give 0.
int64_t CloudStore::eventCount(const std::string& eventId) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT COALESCE(SUM(count),0) FROM event_counters WHERE event_id=?", {eventId});
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

namespace {
// Rows at `path` and below it: '0' follows '/' in byte order, so the range
// [path + "/", path + "0") holds exactly the paths that start with path + "/".
const char* kSubtree = "path=? OR (path>=? AND path<?)";
}  // namespace

// An empty vector means that nothing is stored there; nullopt means that the read failed. An empty
// path reads the whole tree.
std::optional<std::vector<std::pair<std::string, std::string>>> CloudStore::treeRead(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::pair<std::string, std::string>> out;
    const bool root = path.empty();
    // For path "a" this finds "a" and "a/b" but not "ab", which sorts after "a0". The condition
    // contains a bare OR, so it would need parentheses before anything could be joined to it with
    // AND.
    Statement s(db_, root ? "SELECT path, value FROM tree_leaves ORDER BY path"
                          : std::string("SELECT path, value FROM tree_leaves WHERE ") + kSubtree + " ORDER BY path",
                root ? std::vector<Value>{} : std::vector<Value>{path, path + "/", path + "0"});
    if (!s.ok()) return std::nullopt;
    // Kept beyond the loop to tell the end of the rows from an error, so that a partial tree is
    // not returned as complete.
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) out.emplace_back(s.text(0), s.text(1));
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

// Applies the writes in order within one transaction, so a later write sees the earlier ones and a
// failure undoes them all. Each write replaces the subtree at its path. The leaves are stored
// under the paths they carry, which must be full paths, as w.path is not put in front.
bool CloudStore::treeWrite(const std::vector<TreeWrite>& writes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!execLocked("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const auto& w : writes) {
        if (!ok) break;
        // What stood at the path goes, and a leaf above it becomes a branch.
        ok = w.path.empty() ? Statement(db_, "DELETE FROM tree_leaves", {}).run()
                            : Statement(db_, std::string("DELETE FROM tree_leaves WHERE ") + kSubtree,
                                        {w.path, w.path + "/", w.path + "0"})
                                  .run();
        // A write without leaves is a plain deletion, so the leaves above the path can stay.
        if (!ok || w.leaves.empty()) continue;
        // Cuts the path at each slash to reach its ancestors: "a/b/c" removes leaves at "a" and
        // then "a/b". A value left there would make the same node both a leaf and a branch.
        for (size_t at = w.path.find('/'); ok && at != std::string::npos; at = w.path.find('/', at + 1))
            ok = Statement(db_, "DELETE FROM tree_leaves WHERE path=?", {w.path.substr(0, at)}).run();
        // A scalar stored at the root has the empty path, which the loop above does not produce.
        // It has to go as soon as anything is stored below it.
        if (ok && !w.path.empty()) ok = Statement(db_, "DELETE FROM tree_leaves WHERE path=''", {}).run();
        for (const auto& [leaf, value] : w.leaves) {
            if (!ok) break;
            ok = Statement(db_, "INSERT OR REPLACE INTO tree_leaves(path, value) VALUES(?,?)", {leaf, value}).run();
        }
    }
    execLocked(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

}  // namespace cloud
