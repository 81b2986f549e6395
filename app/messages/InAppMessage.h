#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The hosted announcements ("InAppMessageSettings.json" on the static host):
// records read from the file, and the rules that pick the one to show.
enum class InAppMessageType { Default = 0, ForceUpdate = 1 };
enum class InAppMessageTiming { OnLaunch = 0, AfterSession = 1 };
enum class InAppMessagePlatform { All = 0, iOS = 1, Android = 2 };
enum class InAppMessageConfirmAction { Default = 0, OpenStore = 1 };
enum class InAppMessageDeclineAction { Default = 0 };

// A text in several languages, in the file's order.
struct InAppMessageLocalizedText {
    std::vector<std::pair<std::string, std::string>> texts;
    // The preferred language's text, else "zh-TW"'s, else the first non-empty one.
    std::string Get(const std::string& preferredLang) const;
    bool IsEmpty() const { return texts.empty(); }
};

struct InAppMessageVersionRange {
    std::string min, max;  // empty: open
};

struct InAppMessageTarget {
    InAppMessageVersionRange appVersion;
    InAppMessagePlatform platform = InAppMessagePlatform::All;
};

struct InAppMessageData {
    std::string id;
    bool enabled = false;
    InAppMessageType messageType = InAppMessageType::Default;
    InAppMessageTiming messageTiming = InAppMessageTiming::OnLaunch;
    InAppMessageConfirmAction confirmAction = InAppMessageConfirmAction::Default;
    InAppMessageDeclineAction declineAction = InAppMessageDeclineAction::Default;
    InAppMessageLocalizedText title, content, confirmButtonText;
    std::optional<InAppMessageLocalizedText> declineButtonText;
    InAppMessageTarget target;

    bool hasDeclineButton() const { return declineButtonText && !declineButtonText->IsEmpty(); }
};

struct InAppMessageConfig {
    std::vector<InAppMessageData> messages;
    // The whole file read; nothing and the reason when it is not JSON or a
    // member has the wrong shape.
    static std::optional<InAppMessageConfig> FromJSON(const std::string& text, std::string& error);
};

// Who sees what.
struct InAppMessageRules {
    // The first message, in file order, that is enabled, of this timing, for
    // this platform and this app version; none when no message matches.
    static const InAppMessageData* FindFirstEligible(const InAppMessageConfig& config, InAppMessageTiming timing,
                                                     const std::string& appVersion, bool isAndroid = true);
    static bool MatchesPlatform(const InAppMessageTarget& target, bool isAndroid = true);
    static bool MatchesVersion(const InAppMessageTarget& target, const std::string& appVersion);
    // Versions compare part by part as whole numbers ("2.10" after "2.9",
    // "2.9.1" after "2.9"); a missing part is 0. -1, 0 or 1; nothing when
    // either is not a version.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);
    static std::optional<std::vector<long long>> ParseVersion(const std::string& text);
};
