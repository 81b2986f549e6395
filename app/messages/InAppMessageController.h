#pragma once
#include <string>

#include "app/messages/InAppMessage.h"
#include "engine/core/Routine.h"

// Fetches the hosted announcements once the start-up is done and shows the
// first that applies to this installation as an alert: one button, or two
// when the message has a decline text. A confirm may open the store page; a
// forced update ends the app after either button. A file that cannot be
// fetched or read shows nothing and changes nothing.
class InAppMessageController {
public:
    // The fetch and the choice, as a routine its host runs.
    static engine::Routine FetchAndShow(InAppMessageTiming timing);
    // The text of a fetched file handled: parsed, and the first match shown.
    // False when nothing was shown.
    static bool HandleFetched(InAppMessageTiming timing, const std::string& text);
    static bool TryShowNext(InAppMessageTiming timing, const InAppMessageConfig& config);
    static void ShowMessage(const InAppMessageData& message);
    static void ExecuteConfirmAction(const InAppMessageData& message);
    static void ExecuteDeclineAction(const InAppMessageData& message);
    static void QuitIfForceUpdate(const InAppMessageData& message);
    // Opens the store page through the platform's opener; https only.
    static bool OpenStorePage();

    static std::string AppVersion();
    static bool IsAndroid() { return true; }  // the desktop stands in for the Android build
    static std::string LanguageCode();
    // The store page's address: the environment's QUILLAMO_STORE_URL, else
    // "store_url" in settings.json of the app storage, else the product's page.
    static std::string StorePageUrl();
    static constexpr const char* kDefaultStorePage = "https://quillamo.app/download";
};
