#pragma once
#include <string>
#include <string_view>

// Opening addresses outside the app (a browser, the mail program) through the
// platform's URL opener. Only http, https and mailto addresses leave the app;
// anything else (file:, javascript:, an app's own scheme, text with spaces or
// control characters) is refused and logged.
namespace ExternalUrl {

bool isAllowed(std::string_view url);

// False when the address was refused or nothing could open it.
bool open(const std::string& url);

}  // namespace ExternalUrl
