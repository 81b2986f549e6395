/*
 * Turns a JSON text into in-app messages and picks the one to show. FromJSON reads each entry of
 * "popups" through small helpers that fall back to 0, false or empty text, so an odd field does
 * not stop the rest; only text that is not valid JSON is reported as an error. FindFirstEligible
 * then walks the messages in their listed order and tests each against timing, platform and app
 * version.
 */
#include "app/messages/InAppMessage.h"

#include <cctype>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// A number, a boolean or a number written as text; anything else is 0.
long long asInt(const json* v) {
    if (!v) return 0;
    if (v->is_number_integer() || v->is_number_unsigned()) return v->get<long long>();
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    if (v->is_number_float()) return static_cast<long long>(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        try {
            size_t used = 0;
            const long long n = std::stoll(s, &used);
            // stoll stops at the first character that is not part of the number, so the whole text
            // must have been used: "12" gives 12, "12px" gives 0. Text without a number or out of
            // range throws and ends as 0 too.
            return used == s.size() ? n : 0;
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

bool asBool(const json* v) {
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true") return true;
        if (s == "false") return false;
    }
    // Other texts and numbers count as true when asInt finds a non-zero number: "1" is true, "yes"
    // is false.
    return asInt(v) != 0;
}

std::string asText(const json* v) {
    if (!v || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    // Numbers and booleans keep their JSON spelling, so an id of 17 becomes "17".
    if (v->is_number() || v->is_boolean()) return v->dump();
    return {};
}

// Gives null for a missing key and for anything that is not an object. The as... helpers and
// localized() accept null, so calls can be nested without checks. The pointer leads into o and is
// valid only while o is.
const json* member(const json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

InAppMessageLocalizedText localized(const json* v) {
    InAppMessageLocalizedText t;
    if (!v || !v->is_object()) return t;
    // Keys come in sorted order, not in the order of the file, which decides the last fallback of
    // Get. A value that is not text, a number or a boolean is kept as an empty text.
    for (auto it = v->begin(); it != v->end(); ++it) t.texts.emplace_back(it.key(), asText(&it.value()));
    return t;
}

// An entry that is not an object still yields a message, but with enabled false, so it is never
// picked.
InAppMessageData message(const json& o) {
    InAppMessageData m;
    m.id = asText(member(o, "id"));
    m.enabled = asBool(member(o, "enabled"));
    m.messageType = static_cast<InAppMessageType>(asInt(member(o, "popuptype")));
    m.messageTiming = static_cast<InAppMessageTiming>(asInt(member(o, "popuptiming")));
    m.confirmAction = static_cast<InAppMessageConfirmAction>(asInt(member(o, "confirmaction")));
    m.declineAction = static_cast<InAppMessageDeclineAction>(asInt(member(o, "declineaction")));
    m.title = localized(member(o, "title"));
    m.content = localized(member(o, "content"));
    m.confirmButtonText = localized(member(o, "confirmbuttontext"));
    if (const json* d = member(o, "declinebuttontext")) {
        // Both a JSON null and the text "null" mean no decline text, and the field is then left as
        // it was constructed.
        const bool readsNull = d->is_null() || (d->is_string() && d->get<std::string>() == "null");
        if (d->is_object() || !readsNull) m.declineButtonText = localized(d);
    }
    // Without a target object the default target stays. Inside one, a missing version bound
    // becomes empty text, which MatchesVersion takes as no bound.
    if (const json* t = member(o, "target"); t && t->is_object()) {
        m.target.appVersion.min = asText(member(*t, "min_app_version"));
        m.target.appVersion.max = asText(member(*t, "max_app_version"));
        m.target.platform = static_cast<InAppMessagePlatform>(asInt(member(*t, "platform")));
    }
    return m;
}

}  // namespace

// Tries the preferred language, then zh-TW, then the first text that is not empty. With only "en"
// and "ja" filled, asking for "fr" gives the "en" text. An empty text counts as missing at each
// step.
std::string InAppMessageLocalizedText::Get(const std::string& preferredLang) const {
    auto textOf = [&](const std::string& code) -> const std::string* {
        for (const auto& [c, t] : texts)
            if (c == code && !t.empty()) return &t;
        return nullptr;
    };
    if (const std::string* t = textOf(preferredLang)) return *t;
    if (const std::string* t = textOf("zh-TW")) return *t;
    for (const auto& [c, t] : texts)
        if (!t.empty()) return t;
    return {};
}

std::optional<InAppMessageConfig> InAppMessageConfig::FromJSON(const std::string& text, std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    InAppMessageConfig config;
    const json* popups = member(doc, "popups");
    if (!popups || !popups->is_array()) return config;  // no message
    for (const json& p : *popups) config.messages.push_back(message(p));
    return config;
}

// Splits "2.10.3" into 2, 10 and 3, ignoring spaces around it. Each part needs at least one digit,
// so "v2", "2." and "2..1" are all refused.
std::optional<std::vector<long long>> InAppMessageRules::ParseVersion(const std::string& text) {
    std::vector<long long> parts;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t end = text.size();
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (i == end) return std::nullopt;
    while (i < end) {
        size_t start = i;
        long long n = 0;
        while (i < end && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Tested before the next digit is added, so a part can reach at most 1000000009 and n
            // cannot overflow.
            if (n > 100000000) return std::nullopt;
            n = n * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
        parts.push_back(n);
        if (i == end) break;
        if (text[i] != '.' || i + 1 == end) return std::nullopt;
        ++i;
    }
    return parts;
}

std::optional<int> InAppMessageRules::CompareVersions(const std::string& a, const std::string& b) {
    const auto pa = ParseVersion(a), pb = ParseVersion(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    for (size_t i = 0; i < n; ++i) {
        // Missing parts count as 0, so 2.8 equals 2.8.0. Parts are compared as numbers, which puts
        // 2.10 after 2.9.
        const long long x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool InAppMessageRules::MatchesPlatform(const InAppMessageTarget& target, bool isAndroid) {
    // Off Android only a message for all platforms matches.
    return target.platform == InAppMessagePlatform::All ||
           (isAndroid && target.platform == InAppMessagePlatform::Android);
}

// Both bounds are inclusive: with a maximum of 2.8, version 2.8.0 still matches and 2.8.1 does
// not.
bool InAppMessageRules::MatchesVersion(const InAppMessageTarget& target, const std::string& appVersion) {
    // A bound that is not a version matches nobody: a forced update must
    // never reach a version it was not meant for.
    if (!target.appVersion.min.empty()) {
        const auto c = CompareVersions(appVersion, target.appVersion.min);
        if (!c || *c < 0) return false;
    }
    if (!target.appVersion.max.empty()) {
        const auto c = CompareVersions(appVersion, target.appVersion.max);
        if (!c || *c > 0) return false;
    }
    return true;
}

// The first match wins, so the order in the config is the priority. The result points into
// config.messages and must not be used after config is changed or gone; null means that no message
// fits.
const InAppMessageData* InAppMessageRules::FindFirstEligible(const InAppMessageConfig& config, InAppMessageTiming timing,
                                                             const std::string& appVersion, bool isAndroid) {
    for (const InAppMessageData& m : config.messages)
        if (m.enabled && m.messageTiming == timing && MatchesPlatform(m.target, isAndroid) &&
            MatchesVersion(m.target, appVersion))
            return &m;
    return nullptr;
}
