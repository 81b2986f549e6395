#pragma once
#include <map>
#include <string>
#include <vector>

// Keeps the user database in the shape the app writes: each start checks it
// table by table and column by column against the template and makes what is
// missing again (empty); a damaged file is salvaged into a fresh copy instead
// of being dropped.
class StoreRepair {
public:
    // Tables and columns made again, as "Table" or "Table.column"; logged.
    // Nothing when the database cannot be opened (logged).
    static std::vector<std::string> CheckSchema(const std::string& userDbPath);

    struct Salvage {
        bool ok = false;
        std::string why;                     // when not ok
        std::map<std::string, int> kept;     // table -> rows copied
        std::map<std::string, bool> damaged; // table -> rows were lost reading it
        int keptRows() const;
    };
    // Copies every row SQLite can still read from the damaged `damagedPath`,
    // table by table, into a fresh database made from the template at
    // `freshPath` (replaced when present). The damaged file is left as it is.
    static Salvage SalvageInto(const std::string& damagedPath, const std::string& freshPath);

    // Every table of the user database with its CREATE statement, the
    // template's five first.
    static const std::vector<std::pair<std::string, std::string>>& Tables();
};
