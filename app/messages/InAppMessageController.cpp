/*
 * Turns the downloaded text into at most one native alert. FetchAndShow waits for the download and
 * passes the text to HandleFetched, which parses it and lets TryShowNext pick the message for
 * ShowMessage. The button callbacks run later and end in the forced-update check, whichever button
 * was pressed. The class holds no state between calls, so what a callback needs travels with it. A
 * missing text, a parse failure or no match is logged and ends the chain there.
 */
#include "app/messages/InAppMessageController.h"

#include <cstdlib>

#include "app/core/StorageSettings.h"
#include "app/native/NativeDialogs.h"
#include "app/sound/HostedJson.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"

namespace {
constexpr const char* kTag = "InAppMessageController";

// For the log line only; a value other than OpenStore reads "Default".
const char* confirmName(InAppMessageConfirmAction a) {
    return a == InAppMessageConfirmAction::OpenStore ? "OpenStore" : "Default";
}

bool startsWithHttps(const std::string& url) {
    if (url.size() <= 8) return false;
    std::string head = url.substr(0, 8);
    // tolower is undefined for negative values, so a byte above 127 has to become an unsigned char
    // first.
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "https://";
}
}  // namespace

std::string InAppMessageController::AppVersion() { return QUILLAMO_APP_VERSION; }

std::string InAppMessageController::LanguageCode() { return engine::Localization::currentLanguage(); }

std::string InAppMessageController::StorePageUrl() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUILLAMO_STORE_URL"); env && *env) return env;
    // A value that is not a string is passed over, and the default page is used.
    if (const auto url = StorageSettings::member("store_url", kTag); url && url->is_string()) return url->get<std::string>();
    return kDefaultStorePage;
}

engine::Routine InAppMessageController::FetchAndShow(InAppMessageTiming timing) {
    std::optional<std::string> text;
    // The callback writes into a local of this coroutine, which stays alive while the routine is
    // suspended. The text may be read only after the await.
    co_await HostedJson::GetInAppMessageJson([&text](std::optional<std::string> t) { text = std::move(t); });
    if (!text) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "抓取失敗");
        co_return;
    }
    HandleFetched(timing, *text);
}

bool InAppMessageController::HandleFetched(InAppMessageTiming timing, const std::string& text) {
    // The file's size, not its texts: the operators' file is theirs to read.
    engine::Log::tagged(engine::LogLevel::Info, kTag,
                        "取得 JSON：" + HostedJson::DescribeHostedText("/InAppMessageSettings.json", text));
    // Filled by FromJSON for the failure log; it is read only when no config came back.
    std::string error;
    const auto config = InAppMessageConfig::FromJSON(text, error);
    if (!config) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "JSON 解析失敗：" + error);
        return false;
    }
    return TryShowNext(timing, *config);
}

bool InAppMessageController::TryShowNext(InAppMessageTiming timing, const InAppMessageConfig& config) {
    // The pointer leads into config.messages, so it must not be kept beyond the life of config,
    // which is a local of HandleFetched on the fetch path.
    const InAppMessageData* m = InAppMessageRules::FindFirstEligible(config, timing, AppVersion(), IsAndroid());
    if (!m) {
        engine::Log::tagged(engine::LogLevel::Info, kTag, "沒有符合條件的訊息。");
        return false;
    }
    ShowMessage(*m);
    // True means that a match was handed on; ShowMessage reports a failure to open only in the
    // log.
    return true;
}

void InAppMessageController::ShowMessage(const InAppMessageData& message) {
    // The language is read once per alert, so the title, text and buttons all agree.
    const std::string lang = LanguageCode();
    const std::string title = message.title.Get(lang), content = message.content.Get(lang),
                      confirm = message.confirmButtonText.Get(lang);
    engine::Log::tagged(engine::LogLevel::Info, kTag, "Showing: " + message.id);
    // The answers run later, after this fetch's records are gone: they keep a copy.
    auto kept = std::make_shared<InAppMessageData>(message);
    try {
        // This test also guards the dereference of declineButtonText below: it holds only when the
        // optional is set and has at least one text.
        if (!message.hasDeclineButton()) {
            NativeDialogs::showAlert(title, content, confirm, [kept] { ExecuteConfirmAction(*kept); });
        } else {
            NativeDialogs::showConfirm(
                title, content, confirm, message.declineButtonText->Get(lang), [kept] { ExecuteConfirmAction(*kept); },
                [kept] { ExecuteDeclineAction(*kept); });
        }
    } catch (const std::exception& e) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, std::string("the alert could not open: ") + e.what());
    }
}

void InAppMessageController::ExecuteConfirmAction(const InAppMessageData& message) {
    engine::Log::tagged(engine::LogLevel::Info, kTag,
                        "Confirmed: " + message.id + ", action=" + confirmName(message.confirmAction));
    // The store page comes before the forced-update check because that check may quit the app. The
    // result of opening is not used, so a forced update quits even when no page opened.
    if (message.confirmAction == InAppMessageConfirmAction::OpenStore) OpenStorePage();
    QuitIfForceUpdate(message);
}

// Default is the only decline action there is, so nothing is chosen here and the log names it
// outright.
void InAppMessageController::ExecuteDeclineAction(const InAppMessageData& message) {
    engine::Log::tagged(engine::LogLevel::Info, kTag, "Declined: " + message.id + ", action=Default");
    QuitIfForceUpdate(message);
}

void InAppMessageController::QuitIfForceUpdate(const InAppMessageData& message) {
    if (message.messageType != InAppMessageType::ForceUpdate) return;
    engine::Log::tagged(engine::LogLevel::Info, kTag, "ForceUpdate — quitting app.");
    HubService::get().quitApp();
}

bool InAppMessageController::OpenStorePage() {
    const std::string url = StorePageUrl();
    // The address can come from the environment or the settings file, so the check is made on the
    // final value, right before it is opened.
    if (!startsWithHttps(url)) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "the store page setting is not an https address; not opened");
        return false;
    }
    engine::Log::tagged(engine::LogLevel::Info, kTag, "OpenStorePage: " + url);
    return engine::Platform::urlOpener().open(url);
}
