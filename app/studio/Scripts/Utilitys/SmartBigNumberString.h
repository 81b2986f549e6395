#pragma once
#include <string>

// Large numbers in at most four characters and a magnitude suffix: 1.23K,
// 12.3K, 123K, 2.5B, then aa ... zz and AA ... ZZ. Digits are cut, never rounded up.
class SmartBigNumberString {
public:
    static std::string GetSmartBigNumberString(double value);
    static std::string GetSmartBigNumberString(float value) { return GetSmartBigNumberString(static_cast<double>(value)); }
    // The suffix of 1000^index: "", "K", "M", "B", "T", "aa" ... "zz", "AA" ... "ZZ".
    static std::string unit(int index);
    static constexpr int kUnitCount = 57;
};
