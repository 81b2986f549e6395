#pragma once
#include <string>

#include "engine/native/Email.h"

namespace engine {

// Opens the learner's mail program through a mailto: address with the
// recipient, subject and plain body (a mailto body cannot carry HTML; the
// HTML body is used only when there is no plain one).
class DesktopEmail final : public Email {
public:
    bool compose(const std::string& to, const std::string& subject, const std::string& body,
                 const std::string& htmlBody) override;

    // Every field percent-encoded, so "?", "&" or "=" in a field can never
    // add a recipient or a header of their own.
    static std::string mailtoUrl(const std::string& to, const std::string& subject, const std::string& body);
};

}  // namespace engine
