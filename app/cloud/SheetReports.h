#pragma once
#include <functional>
#include <string>

// Reports to the spreadsheet web app; the payload names its kind in "TP".
struct SheetReports {
    static constexpr const char* kTag = "Sheet";
    // Enciphers and posts `json`; `done` (may be empty) gets true only for a
    // reply whose "status" is 1.
    static void Send(const std::string& json, std::function<void(bool)> done);
    // The app version ("1.2.0"), and "v." followed by it.
    static std::string AppVersion();
    static std::string VersionText();
    // Plot rows in the user database.
    static int PlotRowCount();
    // Removes the login e-mail from the login list.
    static void DeleteFromLoginList(std::function<void(bool)> done);
};
