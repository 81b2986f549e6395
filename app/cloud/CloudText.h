#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace CloudText {
// Without leading and trailing white space, as typed addresses and codes are read.
inline std::string Trim(const std::string& s) {
    const auto b = std::find_if(s.begin(), s.end(), [](unsigned char c) { return !std::isspace(c); });
    const auto e = std::find_if(s.rbegin(), s.rend(), [](unsigned char c) { return !std::isspace(c); }).base();
    return b < e ? std::string(b, e) : std::string();
}
}  // namespace CloudText
