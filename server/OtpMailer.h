#pragma once
#include <string>

#include "server/OtpDelivery.h"

namespace cloud {

// Sends each code through an SMTP relay (libcurl). The relay address and the
// sender are settings; the account and password come from the environment
// (QUILLAMO_SMTP_USER, QUILLAMO_SMTP_PASSWORD), never from the command line,
// and are never logged. Off loopback the connection must be TLS: smtps://, or
// smtp:// with STARTTLS required.
class OtpMailer : public OtpDelivery {
public:
    OtpMailer(std::string url, std::string from);
    bool deliver(const std::string& email, const std::string& code, const std::string& language) override;

    // The message as sent (headers and body, CRLF line ends).
    std::string message(const std::string& email, const std::string& code, const std::string& language) const;
    // Addresses that are safe inside SMTP commands and headers.
    static bool isPlainAddress(const std::string& address);

private:
    std::string url_;
    std::string from_;
};

}  // namespace cloud
