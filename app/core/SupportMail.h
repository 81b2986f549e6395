#pragma once
#include <string>

// The support mail a learner sends when the app failed them: no subject, five
// empty lines to write in, the leading text, then the device and usage texts.
class SupportMail {
public:
    static constexpr const char* kDefaultAddress = "support@quillamo.app";

    static std::string Body(const std::string& leadingBody, const std::string& diagnosticInfo,
                            const std::string& usageNumbers);
    // The body as HTML: its text escaped, then each line feed a <br/>.
    static std::string HtmlBody(const std::string& body);
    // Composes the mail; false when no mail program could be asked.
    static bool Open(const std::string& address, const std::string& leadingBody, const std::string& diagnosticInfo,
                     const std::string& usageNumbers);
};
