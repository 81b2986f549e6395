#include "app/core/Data_RealTime.h"

#include <nlohmann/json.hpp>

std::string Data_RealTime::ToJson() const {
    nlohmann::ordered_json j;
    j["flag"] = flag;
    j["email"] = email;
    j["secret_guid"] = secret_guid;
    j["backup_data"] = backup_data;
    // Last member, and only when there is one, so records without a session keep their old form.
    if (!session_token.empty()) j["session_token"] = session_token;
    return j.dump();
}
