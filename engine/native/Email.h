#pragma once
#include <string>

namespace engine {

// Hands a message to the learner's mail program, for them to send.
class Email {
public:
    virtual ~Email() = default;
    // False when no mail program could be asked.
    virtual bool compose(const std::string& to, const std::string& subject, const std::string& body,
                         const std::string& htmlBody) = 0;
};

}  // namespace engine
