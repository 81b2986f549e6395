#pragma once
#include <string>
#include <vector>

#include "engine/native/UrlOpener.h"

namespace engine {

// Opens http, https and mailto addresses with the desktop's opener
// (xdg-open), started with an argument vector and never through a shell, so
// nothing in the address is read as a command. Other schemes are refused and
// logged.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    bool open(const std::string& url) override;

    // http://, https:// or mailto: (any case), with no control characters.
    static bool isAllowed(const std::string& url);
    // What is started: the program, then the address as one argument.
    std::vector<std::string> argumentVector(const std::string& url) const { return {program_, url}; }

private:
    std::string program_;
};

}  // namespace engine
