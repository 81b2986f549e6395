#pragma once
#include <functional>
#include <string>
#include <string_view>

// Opening addresses outside the app (a browser, the mail program). Only
// http, https and mailto addresses leave the app; anything else (file:,
// javascript:, an app's own scheme, text with spaces or control characters)
// is refused and logged.
namespace ExternalUrl {

bool isAllowed(std::string_view url);

// The platform's URL opener; the native bridge installs it. It receives only
// allowed addresses and must start the program with an argument list, never
// through a shell.
using Opener = std::function<bool(const std::string& url)>;
void setOpener(Opener opener);

// False when the address was refused or nothing could open it.
bool open(const std::string& url);

}  // namespace ExternalUrl
