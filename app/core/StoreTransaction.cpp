/*
 * Wraps a group of database writes in an SQLite savepoint and pairs it with copies of the game
 * values and the upload buffer, which live in memory and which SQLite cannot undo. The constructor
 * opens the savepoint and takes the copies; commit() releases it, and a rollback puts rows, values
 * and buffer back. The shared depth counter names the savepoints, act_0 outside and act_1 within
 * it, so acts must end in the reverse order of their start.
 */
#include "app/core/StoreTransaction.h"

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "Store";

void logError(const std::string& what) { engine::Log::tagged(engine::LogLevel::Error, kTag, what); }
}  // namespace

StoreTransaction::StoreTransaction(std::string name) : name_(std::move(name)) {
    SqliteConnection* c = DataBaseScript::UserConnection();
    if (!c) {
        logError("act '" + name_ + "' cannot start: the user database is not open");
        return;
    }
    // Our own counter, never outside text.
    savepoint_ = "act_" + std::to_string(depth_);
    std::string error;
    if (!c->exec(("SAVEPOINT " + savepoint_ + ";").c_str(), error)) {
        logError("act '" + name_ + "' cannot start: " + error);
        return;
    }
    if (const Data_GameValue* v = DBManager::GameValue()) values_ = *v;
    upload_ = GameManager::RT_Data_Backup;
    // The count belongs to the connection, so commit() compares it with this starting value to
    // learn whether a write failed since, including one made in an inner act.
    failuresAtStart_ = c->writeFailures();
    open_ = true;
    ++depth_;
}

StoreTransaction::~StoreTransaction() {
    if (open_) rollback();
}

bool StoreTransaction::commit() {
    if (!open_) {
        logError("act '" + name_ + "' not stored: it never started");
        return false;
    }
    SqliteConnection* c = DataBaseScript::UserConnection();
    if (c && c->writeFailures() != failuresAtStart_) {
        // Half an act is worse than none: the rows that were written go too.
        logError("act '" + name_ + "' not stored: a write inside it failed");
        rollback();
        return false;
    }
    std::string error;
    if (!c || !c->exec(("RELEASE " + savepoint_ + ";").c_str(), error)) {
        logError("act '" + name_ + "' not stored: " + (c ? error : std::string("the user database closed")));
        rollback();
        return false;
    }
    open_ = false;
    --depth_;
    return true;
}

void StoreTransaction::rollback() {
    if (!open_) return;
    // Cleared before the work, so a later call or the destructor does not undo the act twice.
    open_ = false;
    --depth_;
    if (SqliteConnection* c = DataBaseScript::UserConnection()) {
        std::string error;
        // ROLLBACK TO undoes the rows but leaves the savepoint on SQLite's stack; RELEASE then
        // removes it.
        if (!c->exec(("ROLLBACK TO " + savepoint_ + "; RELEASE " + savepoint_ + ";").c_str(), error))
            logError("act '" + name_ + "' could not roll back: " + error);
    }
    // The values in memory go back with the rows.
    if (values_) DBManager::RestoreValues(*values_);
    GameManager::RT_Data_Backup = std::move(upload_);
    engine::Log::tagged(engine::LogLevel::Warning, kTag, "act '" + name_ + "' rolled back");
}
