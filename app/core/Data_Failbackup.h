#pragma once
#include <string>

#include <nlohmann/json.hpp>

// The copy a hung start sends: the whole user database and the game values.
struct Data_Failbackup {
    std::string dbData;  // Base64 of the database file
    std::string gameData;

    std::string ToJson() const {
        nlohmann::ordered_json j;
        j["dbData"] = dbData;
        j["gameData"] = gameData;
        return j.dump();
    }
};
