#pragma once
#include <string>

#include <nlohmann/json.hpp>

// The one-time-code request of the e-mail login.
struct Data_OTP {
    std::string email;
    std::string otp;
    std::string flag;

    std::string ToJson() const {
        nlohmann::ordered_json j;
        j["email"] = email;
        j["otp"] = otp;
        j["flag"] = flag;
        return j.dump();
    }
};
