#pragma once
#include <string>

namespace engine {

// Opens an address in the system's browser or mail program.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or nothing could open it.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace engine
