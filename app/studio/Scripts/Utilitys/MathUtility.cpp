/*
 * Turns counts into display text and floors floats by their decimal reading. NumberFormat scales a
 * count down to k, m or b and hands the whole part to GroupThousands, which places its own commas,
 * so counts beyond a thousand billions stay readable.
 */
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
    // Written as a negated range test so that NaN, which fails both comparisons, throws as well
    // instead of reaching the cast.
    if (!(floored >= std::numeric_limits<int>::min() && floored <= std::numeric_limits<int>::max()))
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int>(floored);
}

std::string MathUtility::GroupThousands(int64_t value) {
    // Through the unsigned magnitude, so that the most negative value works.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: 1234567 gets one before index 1
        // and one before index 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string MathUtility::NumberFormat(int64_t num) {
    // Negative numbers of any size leave here too, so -5000 gives "-5000" with neither suffix nor
    // comma.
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
    // For 999,999 the divisor is 1000 and hundredths is 99999, which gives 999.99k and not 1m.
    std::string text = GroupThousands(hundredths / 100);
    const int64_t frac = hundredths % 100;
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        // A trailing zero is dropped but a leading one stays: 1500 gives 1.5k, 1050 gives 1.05k.
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text + suffix;
}
