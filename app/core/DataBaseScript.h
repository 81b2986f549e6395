#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/core/SqlReader.h"
#include "app/core/SqliteConnection.h"

// The database component: the runners every query of the app goes through,
// the key/value user table and the settings load.
//
// Each database keeps one connection for the run, opened on first use: the
// content database read-only, the user database in WAL mode. Failures are
// logged (statement, then message) and never raised: readers see fewer rows,
// writers get -1 and change nothing.
class DataBaseScript {
public:
    using MethodOneDelegate = std::function<void(SqlReader&)>;

    static inline std::string ContentdbPath;
    static inline std::string UserdbPath;

    // Closes both connections (tests, a restore that replaces the file, quit).
    static void CloseConnections();

    static void sqlLiteActionDirect(std::string_view sql, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionDirect(std::string_view sql, const SqlArgs& args, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionTrans(std::string_view sql, const MethodOneDelegate& returnFunction);
    static void sqlLiteActionTrans(std::string_view sql, const SqlArgs& args, const MethodOneDelegate& returnFunction);
    // Rows changed by the whole text, or -1; a text of several statements
    // takes effect whole or not at all.
    static int sqlLiteActionTransNonQuery(std::string_view sql, const SqlArgs& args = {});

    // A held transaction on the user connection for several calls in a row.
    static void sqlLiteActionTrans2Start();
    static void sqlLiteActionTrans2(std::string_view sql, const SqlArgs& args = {},
                                    const MethodOneDelegate& returnFunction = {});
    static void sqlLiteActionTrans2End();

    // The user connection itself, for multi-step work in one transaction
    // (restore). nullptr when the database cannot be opened (logged).
    static SqliteConnection* UserConnection();

    // Stores one setting (update, else insert) and mirrors it into the
    // real-time buffer when asked, after start-up and while logged in.
    static void SaveUserValue(const std::string& key, const std::string& value, bool includeInRealtimeBackup);

    static void CreateEducationStats();
    static void CheckAndAddMissingColumns();

    // Resets the settings and reads them back from the user table.
    static void InitializeVariables();
    // Settles the interface language.
    static void SetLanguage();

    // The first of this month, "yyyy/MM/dd".
    static std::string FirstOfThisMonth();
};
