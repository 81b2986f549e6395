#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace cloud {

// The server's SQLite store (cloud.db in the data folder, WAL mode). One
// connection behind one mutex: every operation is short, and an account's
// read-modify-write must not interleave with another request for it.
// Every value is bound; table names come only from the fixed sheet kinds.
class CloudStore {
public:
    struct Account {
        std::string email;
        std::string data;          // the account's backup record JSON
        std::string activeDevice;  // install id of the latest login
        int loginType = 0;
        std::string userId;
    };
    struct Otp {
        std::string codeHash;
        int64_t expires = 0;
        int tries = 0;
    };

    CloudStore() = default;
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    bool open(const std::filesystem::path& dataDir);
    void close();

    // Backup copies (kind 0 manual backups, kind 1 failure backups), each
    // counted against the client that stored it: `quotaBytes` of copies newer
    // than `notBefore` per client.
    enum class PutResult { Stored, Taken, OverQuota, Failed };
    PutResult putBackup(const std::string& code, int kind, const std::string& data, int64_t now, const std::string& client,
                        int64_t notBefore, uint64_t quotaBytes);
    std::optional<std::string> backup(const std::string& code, int kind, int64_t notBefore);
    bool deleteBackup(const std::string& code, int kind);
    void purgeBackups(int64_t before);

    std::optional<Account> account(const std::string& email);
    bool putAccount(const Account& a, int64_t now);
    // Runs `change` on the account under the store's lock, so no other request
    // for it interleaves; the account is written back only when it returns true.
    // Answers false when the account is missing, `change` declined or the
    // write failed.
    bool updateAccount(const std::string& email, const std::function<bool(Account&)>& change, int64_t now);
    // The same for a change to a few members of the account's copy: `change`
    // gets the account without its data and the stored texts of `members`
    // (absent ones missing), and leaves in `parts` the members to write.
    // A copy is stored member by member, so a small change to a large learner
    // reads and writes only what it touches.
    bool updateAccountMembers(const std::string& email, const std::vector<std::string>& members,
                              const std::function<bool(Account&, std::map<std::string, std::string>& parts)>& change,
                              int64_t now);
    // Removes the account and ends every session of it. Ended sessions are
    // kept until they expire, so the account's other devices can be told to
    // log out instead of being refused forever.
    bool deleteAccount(const std::string& email, int64_t now = 0);

    struct Session {
        std::string email;
        bool ended = false;
    };
    bool addSession(const std::string& tokenHash, const std::string& email, int64_t expires);
    std::optional<Session> session(const std::string& tokenHash, int64_t now);
    // Drops sessions and codes that expired before `now`, and the record of
    // accounts deleted before `deletedBefore`: a deleted address is kept only
    // as long as its grace window needs it.
    void purgeExpired(int64_t now, int64_t deletedBefore);

    bool putOtp(const std::string& email, const Otp& otp);
    std::optional<Otp> otp(const std::string& email);
    // Counts one try and answers the code with the count including it, in one
    // statement, so simultaneous guesses each count.
    std::optional<Otp> countOtpTry(const std::string& email);
    bool deleteOtp(const std::string& email);
    // Removes the code only when it is still the one checked; false when
    // another request used or replaced it first.
    bool takeOtp(const std::string& email, const std::string& codeHash);

    // A sliding-window limit kept in the database, so a restart does not
    // reset it: records the event and answers whether it is within `max`.
    bool allowEvent(const std::string& scope, const std::string& key, int64_t now, int64_t windowSeconds, int max);
    // Whether the account of `email` was deleted at or after `since`.
    bool deletedSince(const std::string& email, int64_t since);

    // Rows of the spreadsheet kinds ("10", "20", ...): values by column name;
    // unknown kinds and columns are refused.
    static const std::vector<std::string>* sheetColumns(const std::string& kind);
    bool sheetInsert(const std::string& kind, const std::map<std::string, std::string>& values, int64_t now);
    // Overwrites the newest row whose `keyColumn` equals `key`; false when none.
    bool sheetUpdate(const std::string& kind, const std::string& keyColumn, const std::string& key,
                     const std::map<std::string, std::string>& values, int64_t now);
    int sheetDelete(const std::string& kind, const std::string& keyColumn, const std::string& key);
    bool sheetHas(const std::string& kind, const std::string& keyColumn, const std::string& key);
    int sheetCount(const std::string& kind);

    bool addTags(const std::string& email, const std::vector<int64_t>& tags);
    bool removeTags(const std::string& email, const std::vector<int64_t>& tags);
    std::vector<int64_t> tags(const std::string& email);

    bool countEvent(const std::string& day, const std::string& eventId, const std::string& platform,
                    const std::string& appVersion, const std::string& language, int64_t count);
    int64_t eventCount(const std::string& eventId);

    // The hosted JSON tree as leaves: a '/'-joined path ("" is the root) and
    // the leaf's JSON text. treeRead answers the leaves at and under `path`,
    // in path order (nullopt when the store failed). treeWrite applies every
    // write in one transaction: it removes what stood at the write's path
    // and below, and any leaf on the way down to it, then inserts its leaves
    // (none: the path is deleted).
    struct TreeWrite {
        std::string path;
        std::vector<std::pair<std::string, std::string>> leaves;
    };
    std::optional<std::vector<std::pair<std::string, std::string>>> treeRead(const std::string& path);
    bool treeWrite(const std::vector<TreeWrite>& writes);

private:
    bool execLocked(const char* sql);
    std::optional<Account> accountLocked(const std::string& email, bool withData = true);
    bool writePartsLocked(const std::string& email, const std::map<std::string, std::string>& parts);
    bool putAccountLocked(const Account& a, int64_t now);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace cloud
