#pragma once
#include <string>

namespace cloud {

// Where a one-time code goes to reach the learner. The server never answers
// with the code; only the learner's mailbox (or its stand-in) sees it.
class OtpDelivery {
public:
    virtual ~OtpDelivery() = default;
    // `language` is the interface language the app sent, for the mail's wording.
    virtual bool deliver(const std::string& email, const std::string& code, const std::string& language) = 0;
};

}  // namespace cloud
