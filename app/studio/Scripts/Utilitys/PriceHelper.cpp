#include "app/studio/Scripts/Utilitys/PriceHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

std::string PriceHelper::GetTimesStringResultByPriceText(std::string_view originalPrice, float times) {
    if (originalPrice.empty()) return {};
    const size_t first = originalPrice.find_first_of(numbers);
    if (first == std::string_view::npos) return std::string(originalPrice);
    const size_t last = originalPrice.find_last_of(numbers);
    const std::string_view middle = originalPrice.substr(first, last - first + 1);

    // Digits form the amount; every other character keeps its place counted from the right.
    int64_t n = 0;
    int digits = 0;
    std::vector<std::pair<size_t, char>> marks;
    for (size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[middle.size() - 1 - i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            marks.emplace_back(i, c);
        }
    }
    if (digits > 15) {
        engine::Log::warning("[PriceHelper] Amount too long to multiply: " + std::string(middle));
        return std::string(originalPrice);
    }
    for (char c : middle)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    if (n % 10 == 9) n += 1;
    const int64_t r = static_cast<int64_t>(std::nearbyint(static_cast<double>(n) * static_cast<double>(times)));

    std::string rev = std::to_string(r < 0 ? -r : r);
    std::reverse(rev.begin(), rev.end());
    // A decimal mark one or two places from the right keeps a whole digit in
    // front of it ($0.50 x 0.5 is $0.25); a group mark beyond the product's
    // digits has nothing to group and goes (1,000 x 0.5 is 500).
    if (!marks.empty() && marks.front().first <= 2) {
        while (rev.size() < marks.front().first + 1) rev.push_back('0');
    }
    std::string out;
    size_t d = 0;
    for (size_t pos = 0, m = 0; d < rev.size() || (m < marks.size() && marks[m].first == pos);) {
        if (m < marks.size() && marks[m].first == pos) {
            out.push_back(marks[m++].second);
        } else {
            out.push_back(rev[d++]);
        }
        ++pos;
    }
    if (!out.empty() && (out.back() < '0' || out.back() > '9')) out.pop_back();  // a mark with no digit beyond it
    if (r < 0) out.push_back('-');
    std::reverse(out.begin(), out.end());
    return std::string(originalPrice.substr(0, first)) + out + std::string(originalPrice.substr(last + 1));
}
