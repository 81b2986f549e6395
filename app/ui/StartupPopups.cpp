/*
 * Works out which popups start-up should queue, as keys in the fixed order news, reclaim, check.
 * The decision rests on the inputs alone and changes no stored data: an unusable check-in date is
 * only flagged in the result.
 */
#include "app/ui/StartupPopups.h"

#include <charconv>

#include "engine/core/Log.h"

std::optional<engine::DateTime> StartupPopups::parseDate(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // from_chars stops at the first character that is not a digit, so "2024/3/5" reads as well
        // as "2024/03/05", while an empty part or a leading space fails.
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/') return std::nullopt;
            ++p;
        }
    }
    // Anything after the day, such as a time, makes the whole text unreadable.
    if (p != end) return std::nullopt;
    engine::DateTime d{parts[0], parts[1], parts[2], 0, 0, 0};
    if (!d.valid()) return std::nullopt;
    return d;
}

StartupPopups::Result StartupPopups::decide(const Inputs& in) {
    Result r;
    if (in.checkNews && in.language != "ja" && in.language != "ko" && in.newsVersion != kNewsVersion)
        r.keys.push_back("news");
    if (!in.reclaimRewardDate.empty()) r.keys.push_back("reclaim");
    if (!in.loginRewardDate.empty()) {
        auto date = parseDate(in.loginRewardDate);
        if (!date) {
            engine::Log::tagged(engine::LogLevel::Warning, "UI",
                                "Unreadable check-in reward date \"" + in.loginRewardDate + "\", cleared");
            r.clearLoginRewardDate = true;
        } else {
            // Counted in days of 86400 seconds: a reward of 29 February 2024 seen on 1 March gives
            // 1 and is still offered. A date in the future gives a negative count and is cleared
            // like an old one.
            const int64_t days = (in.today.date().toEpochSeconds() - date->toEpochSeconds()) / 86400;
            if (days == 0 || days == 1)
                r.keys.push_back("check");
            else
                r.clearLoginRewardDate = true;
        }
    }
    return r;
}
