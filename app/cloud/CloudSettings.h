#pragma once
#include <string>

// Where the cloud functions and the spreadsheet web app live. One setting per
// host, looked up in this order: an override set by the app (or a test), the
// environment (QUILLAMO_CLOUD_HOST, QUILLAMO_SHEET_URL), then the local
// server's default address. Plain http is accepted for loopback hosts only,
// as the request policy enforces; anything else must be https.
class CloudSettings {
public:
    static constexpr const char* kDefaultFunctionsHost = "http://127.0.0.1:8723";
    static constexpr const char* kSheetPath = "/sheet";

    // Base address without a trailing slash.
    static std::string functionsHost();
    static std::string sheetUrl();
    // "" clears the override.
    static void setFunctionsHost(const std::string& host);
    static void setSheetUrl(const std::string& url);
};
