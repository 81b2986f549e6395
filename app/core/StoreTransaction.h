#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/core/Data_Backup.h"
#include "app/core/Data_GameValue.h"

// One act of the game against the user database: every row it writes and
// the game values it changes take effect together, or not at all. The upload
// buffer goes back with a dropped act, so the cloud never gets what the
// device did not keep.
//
//     StoreTransaction act("harvest");
//     ... saves through DataBaseScript and DBManager ...
//     act.commit();   // without it, the destructor rolls everything back
//
// Acts nest: an inner act is a savepoint of the outer one and only the
// outermost commit makes the whole durable. Main thread only.
class StoreTransaction {
public:
    explicit StoreTransaction(std::string name);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // False when the act could not be opened (the database is unusable);
    // its writes then fail on their own and commit() refuses.
    bool active() const { return open_; }
    // Makes the act's changes stand. False (and everything rolled back)
    // when the act was not open, a write inside it failed, or the commit
    // failed; logged.
    bool commit();
    // Drops the act's changes now, rows and game values.
    void rollback();

    // An act is open on the user database.
    static bool InProgress() { return depth_ > 0; }

private:
    std::string name_;
    std::string savepoint_;
    std::optional<Data_GameValue> values_;
    Data_Backup upload_;
    uint64_t failuresAtStart_ = 0;
    bool open_ = false;
    static inline int depth_ = 0;
};
