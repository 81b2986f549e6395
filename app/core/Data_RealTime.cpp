#include "app/core/Data_RealTime.h"

#include <nlohmann/json.hpp>

std::string Data_RealTime::ToJson() const {
    nlohmann::ordered_json j;
    j["flag"] = flag;
    j["email"] = email;
    j["secret_guid"] = secret_guid;
    j["backup_data"] = backup_data;
    return j.dump();
}
