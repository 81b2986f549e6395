#pragma once
#include <string>

// What support and the reports know an install by. The install id is the
// login's secret, so nothing that leaves the device or lands in a table others
// read carries it: they carry this short, one-way digest of it instead.
struct SupportId {
    // The first 12 hex digits of the install id's SHA-256.
    static std::string Of(const std::string& installId);
    // This install's support id.
    static std::string Current();
};
