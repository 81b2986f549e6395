#pragma once
#include <string>
#include <string_view>

// Multiplies the amount inside a localised price text ("NT$1,499") and keeps
// its currency signs and separators: an amount ending in 9 is first rounded
// up (1,499 counts as 1,500), the product is rounded half to even.
class PriceHelper {
public:
    static constexpr std::string_view numbers = "0123456789";
    static std::string GetTimesStringResultByPriceText(std::string_view originalPrice, float times);
};
