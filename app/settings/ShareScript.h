#pragma once
#include <string>

// Hands a subject and a text to the system's share sheet (the settings
// page's share of the app). A refusal of the native side is logged.
struct ShareScript {
    // False when the share was refused.
    static bool ShowShare(const std::string& title, const std::string& text);
    // The same; the share sheet shows the app's own icon, so `icon` is unused.
    static bool ShowShareWithIcon(const std::string& icon, const std::string& title, const std::string& text);
};
