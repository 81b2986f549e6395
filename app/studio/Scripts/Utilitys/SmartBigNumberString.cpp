#include "app/studio/Scripts/Utilitys/SmartBigNumberString.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
std::string shortestText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string SmartBigNumberString::unit(int index) {
    static const char* kFirst[] = {"", "K", "M", "B", "T"};
    if (index < 0 || index >= kUnitCount) return {};
    if (index < 5) return kFirst[index];
    const char letter = index < 31 ? static_cast<char>('a' + index - 5) : static_cast<char>('A' + index - 31);
    return std::string(2, letter);
}

std::string SmartBigNumberString::GetSmartBigNumberString(double value) {
    if (value == 0) return "0";
    if (value < 1) return shortestText(std::nearbyint(value));  // halves to even
    // The power of 1000 by comparison, not by logarithm: a logarithm puts an
    // exact 1,000,000,000 just below 3 and shows it as 1000M.
    int k = 0;
    double scale = 1;
    while (k + 1 < kUnitCount && value >= scale * 1000) {
        scale *= 1000;
        ++k;
    }
    const double shown = value / scale;
    // Fifteen significant digits drop the noise of the division (1e93 over
    // 1000^31 is 1.0000000000000002), which would otherwise show as 1.00.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", shown);
    std::string s = buf;
    const size_t keep = shown > 100 ? 3 : 4;
    if (s.size() > keep && shown < 1000) s.resize(keep);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + unit(k);
}
