#pragma once
#include <string>

// What the contact form's submit does with the two fields (both trimmed): a
// reply address that is given must look like one and a message is needed;
// a given address is confirmed before sending, none is sent at once.
struct ContactFormRules {
    enum class Outcome { ShowAlerts, ConfirmEmail, SendNow };
    struct Check {
        Outcome outcome = Outcome::ShowAlerts;
        bool emailAlert = false;
        bool contentAlert = false;
    };
    static Check Submit(const std::string& email, const std::string& message);
};
