/*
 * Changes single coordinates of scene nodes and converts days and time spans to and from their
 * compact forms. World setters read the whole position, change one part and write it back through
 * the node, while local setters write the field directly.
 */
#include "app/core/ExtensionMethods.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "app/core/ObjectInSceenInfo.h"

void ExtensionMethods::SetPositionX(engine::Node* t, float x) {
    if (!t) return;
    engine::Vec3 p = t->worldPosition();
    p.x = x;
    t->setWorldPosition(p);
}

void ExtensionMethods::SetPositionY(engine::Node* t, float y) {
    if (!t) return;
    engine::Vec3 p = t->worldPosition();
    p.y = y;
    t->setWorldPosition(p);
}

void ExtensionMethods::SetLocalPositionX(engine::Node* t, float x) {
    if (t) t->localPosition.x = x;
}

void ExtensionMethods::SetLocalPositionY(engine::Node* t, float y) {
    if (t) t->localPosition.y = y;
}

void ExtensionMethods::SetLocalPositionZ(engine::Node* t, float z) {
    if (t) t->localPosition.z = z;
}

void ExtensionMethods::SetLocalScaleX(engine::Node* t, float x) {
    if (t) t->localScale.x = x;
}

void ExtensionMethods::SetLocalScaleY(engine::Node* t, float y) {
    if (t) t->localScale.y = y;
}

// 5 March 2024 gives 20240305, so ids sort in calendar order.
int32_t ExtensionMethods::ToDateId(const engine::DateTime& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

engine::DateTime ExtensionMethods::FromDateId(int32_t dateId) {
    // Undoes ToDateId: 20240305 gives 2024, then 305 / 100 = 3, then 5.
    const engine::DateTime date{dateId / 10000, (dateId % 10000) / 100, dateId % 100, 0, 0, 0};
    if (!date.valid()) {
        engine::Log::tagged(engine::LogLevel::Warning, "ExtensionMethods",
                            "date id " + std::to_string(dateId) + " names no day; using 0001-01-01");
        return engine::DateTime{};
    }
    return date;
}

namespace {

std::string twoDigits(int64_t n) {
    // A 64-bit number takes at most 20 characters with its sign, so 24 bytes are enough.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
    return buffer;
}

std::string unitWord(const char* unit) { return ObjectInSceenInfo::GetLanguage(unit); }

}  // namespace

std::string ExtensionMethods::ToTimeString(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Only the days are not wrapped. 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds,
    // shown as days and hours only.
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t secs = seconds % 60;
    if (days > 0) return twoDigits(days) + unitWord("天") + twoDigits(hours) + unitWord("時");
    if (hours > 0) return twoDigits(hours) + unitWord("時") + twoDigits(minutes) + unitWord("分");
    if (minutes > 0) return twoDigits(minutes) + unitWord("分") + twoDigits(secs) + unitWord("秒");
    return twoDigits(secs) + unitWord("秒");
}

bool ExtensionMethods::IsEmailFormat(std::string_view str) {
    const size_t at = str.find('@');
    // An empty text has no "@" and stops at the first test, before size() - 1 could wrap around.
    return at != std::string_view::npos && at != 0 && at != str.size() - 1;
}
