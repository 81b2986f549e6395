/*
 * Maps window keys to a kind and an asset name through a flat list of rows. standard() builds the
 * app's table on first use and returns the same one from then on; find() and keysOf() scan the
 * rows in their stored order. No method here edits the rows after construction, so readers can
 * share the one table.
 */
#include "app/ui/WindowTable.h"

#include <algorithm>

const char* windowKindName(WindowKind kind) {
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a name. A value outside the enum ends at the "?" below.
    switch (kind) {
        case WindowKind::Full: return "full";
        case WindowKind::Half: return "half";
        case WindowKind::Right: return "right";
        case WindowKind::Activity: return "activity";
    }
    return "?";
}

// Duplicate keys are not rejected: find() returns the first such row, and keysOf() lists the key
// once per row of that kind.
WindowTable::WindowTable(std::vector<WindowEntry> rows) : rows_(std::move(rows)) {}

const WindowTable& WindowTable::standard() {
    using K = WindowKind;
    // Row order is the order keysOf() returns. The asset has to be written out, since it does not
    // follow from key and kind: check is an Activity whose asset is Half_Check.
    static const WindowTable table({
        {"wordlist", K::Full, "Window_WordList"},
        {"myword", K::Full, "Window_MyWord"},
        {"settings", K::Full, "Window_Settings"},
        {"profile", K::Full, "Window_Profile"},
        {"map", K::Full, "Window_Map"},
        {"scenebg", K::Full, "Window_SceneBG"},
        {"turtleshop", K::Full, "Window_TurtleShop"},
        {"turtleintro", K::Full, "Window_TurtleIntro"},
        {"startintro", K::Full, "Window_StartIntro"},
        {"info_seedandfruit", K::Half, "Half_Info_SeedAndFruit"},
        {"info", K::Half, "Half_Info"},
        {"samplewords", K::Half, "Half_SampleWords"},
        {"suretoquit", K::Half, "Half_SureToQuit"},
        {"worddetail", K::Half, "Half_WordDetail_New"},
        {"suretoaction", K::Half, "Half_SureToAction"},
        {"info_turtleintro", K::Half, "Half_Info_TurtleIntro"},
        {"info_myword", K::Half, "Half_Info_MyWord"},
        {"backup_upload", K::Half, "Half_Backup_Upload"},
        {"backup_download", K::Half, "Half_Backup_Download"},
        {"login_email", K::Half, "Half_Login_Email"},
        {"rate", K::Half, "Half_Rate"},
        {"evaluation", K::Half, "Half_Evaluation"},
        {"news", K::Half, "Half_News"},
        {"evergreenintro", K::Half, "Half_EverGreenIntro"},
        {"info_loginreminder", K::Half, "Half_Info_LoginReminder"},
        {"setting_autoplay", K::Half, "Half_Setting_AutoPlay"},
        {"reset", K::Half, "Half_Reset"},
        {"userdata_survey", K::Half, "Half_UserDataSurvey"},
        {"image", K::Half, "Half_Image"},
        {"checkoverlay", K::Half, "Half_CheckOverlay"},
        {"downloadsound", K::Half, "Dowloading_Sound"},
        {"aboutus", K::Right, "Right_AboutUs"},
        {"contactus", K::Right, "Right_ContactUs"},
        {"account", K::Right, "Right_Account"},
        {"webview", K::Right, "Right_WebView"},
        {"faq", K::Right, "Right_FAQ"},
        {"challenge", K::Right, "Right_Challenge"},
        {"idiom_slang", K::Activity, "Turtle_Activity_Idiom_Slang"},
        {"part", K::Activity, "Turtle_Activity_Part"},
        {"rps", K::Activity, "Turtle_Activity_RPS"},
        {"spelling", K::Activity, "Turtle_Activity_Spelling"},
        {"check", K::Activity, "Half_Check"},
        {"reclaim", K::Activity, "Half_Reclaim"},
        {"postsessionmessage", K::Activity, "Half_PostSessionMessage"},
    });
    return table;
}

// Returns a copy of the row, independent of the table. The match is exact, case included: map is
// found, Map gives nullopt.
std::optional<WindowEntry> WindowTable::find(const std::string& key) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const WindowEntry& e) { return e.key == key; });
    if (it == rows_.end()) return std::nullopt;
    return *it;
}

// For Right the standard table gives aboutus, contactus, account, webview, faq, challenge; a kind
// without rows gives an empty list.
std::vector<std::string> WindowTable::keysOf(WindowKind kind) const {
    std::vector<std::string> out;
    for (const auto& e : rows_)
        if (e.kind == kind) out.push_back(e.key);
    return out;
}
