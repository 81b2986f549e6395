#include "app/studio/Scripts/Utilitys/MathUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

int FloatExtension::FloorToInt(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    const long double floored = std::floor(std::strtold(buf, nullptr));
    if (!(floored >= std::numeric_limits<int>::min() && floored <= std::numeric_limits<int>::max()))
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int>(floored);
}

namespace {
// 1234567 -> "1,234,567".
std::string grouped(int64_t v) {
    std::string digits = std::to_string(v);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return digits;
}
}  // namespace

std::string MathUtility::NumberFormat(int64_t num) {
    if (num < 1000) return std::to_string(num);
    int64_t divisor = 1000;
    char suffix = 'k';
    if (num >= 1000000000) {
        divisor = 1000000000;
        suffix = 'b';
    } else if (num >= 1000000) {
        divisor = 1000000;
        suffix = 'm';
    }
    // Hundredths by integer division: truncated, never rounded up, and free
    // of the binary fractions that make 1.15 x 100 come out as 114.99.
    const int64_t hundredths = num / (divisor / 100);
    std::string text = grouped(hundredths / 100);
    const int64_t frac = hundredths % 100;
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text + suffix;
}
