/*
 * Gathers device and usage texts for support and either hands them to the mail opener or stores
 * them as a JSON snapshot in the user table. Both ways share GetDiagnosticInfo and
 * GetUsageNumbers, so a line added there reaches the mail and the snapshot alike. The class holds
 * no state of its own.
 */
#include "app/settings/SupportContactService.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/core/DataBaseScript.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/SupportId.h"
#include "app/core/SupportMail.h"
#include "app/settings/DeviceInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

#ifndef QUILLAMO_APP_VERSION
// Has to be a string literal, because GetDiagnosticInfo joins it to its neighbours by literal
// concatenation.
#define QUILLAMO_APP_VERSION "0.0.0"
#endif

namespace {
// False too while no DataBaseStartup exists.
bool userDbReady() { return DataBaseStartup::me && DataBaseStartup::me->IsUserDbReady; }
}  // namespace

std::string SupportContactService::SupportEmailAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* e = std::getenv("QUILLAMO_SUPPORT_EMAIL"); e && *e) return e;
    return SupportMail::kDefaultAddress;
}

std::string SupportContactService::ResolutionName(int device) {
    switch (device) {
        case 1: return "iPad";
        case 2: return "iPhoneTall";
        case 3: return "iPhoneSmall";
        default: return "iPhoneX";
    }
}

std::string SupportContactService::GetDiagnosticInfo() {
    const DeviceInfo& d = DeviceInfo::current();
    return "os: android"
           "\nresolution: " + ResolutionName(GameManager::TheDevice) +
           "\nversion: " QUILLAMO_APP_VERSION
           "\nsupport_id: " + SupportId::Current() +
           "\nos: " + d.operatingSystem +
           "\nmodel: " + d.model +
           "\ntype: " + d.type +
           "\ncpu: " + d.processor +
           "\nram: " + std::to_string(d.memoryMegabytes);
}

std::string SupportContactService::GetUsageNumbers() {
    std::string plots = "unavailable";
    // The check-in count is reported either way; just the plot count needs the user database.
    if (userDbReady()) {
        plots = std::to_string(DataBaseScript::GetPlotNum());
    } else {
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "User database is not ready; plot count will be omitted from the support data.");
    }
    return "plots: " + plots + "\ncheck-in: " + std::to_string(GameManager::GetTotalLoginDays());
}

std::string SupportContactService::BuildEmailBody(const std::string& leadingBody) {
    return SupportMail::Body(leadingBody, GetDiagnosticInfo(), GetUsageNumbers());
}

bool SupportContactService::OpenEmail(const std::string& leadingBody) {
    return SupportMail::Open(SupportEmailAddress(), leadingBody, GetDiagnosticInfo(), GetUsageNumbers());
}

std::string SupportContactService::SupportContactSnapshot::ToJson() const {
    nlohmann::ordered_json j;
    j["captured_at_utc"] = captured_at_utc;
    j["info"] = info;
    j["numbers"] = numbers;
    // Invalid UTF-8 is replaced instead of making dump throw, and the ordered type keeps the three
    // keys as inserted.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SupportContactService::RoundTripUtc(double unixSeconds) {
    // Whole 100 ns ticks, as the seven digits carry.
    int64_t seconds = int64_t(std::floor(unixSeconds));
    // For 1.5 this gives 5000000, printed as .5000000. floor keeps the fraction non-negative
    // before 1970 too: -0.25 becomes second -1 and 7500000.
    int64_t fraction = std::llround((unixSeconds - double(seconds)) * 1e7);
    // Rounding can reach a full second, as 0.99999999 does, and eight digits would break the
    // format, so it is carried over.
    if (fraction >= 10000000) {
        ++seconds;
        fraction -= 10000000;
    }
    const engine::DateTime t = engine::DateTime::fromEpochSeconds(seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, static_cast<long long>(fraction));
    return buf;
}

std::optional<std::string> SupportContactService::SaveSnapshotToUserDb(bool includeInRealtimeBackup) {
    if (!userDbReady()) return std::nullopt;
    try {
        SupportContactSnapshot s;
        s.captured_at_utc = RoundTripUtc(StoreClock::clock().unixSecondsPrecise());
        s.info = GetDiagnosticInfo();
        s.numbers = GetUsageNumbers();
        std::string json = s.ToJson();
        DataBaseScript::SaveUserValue(kSnapshotKey, json, includeInRealtimeBackup);
        return json;
    } catch (const std::exception& e) {
        // The log gets the exception's type, not its message.
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::string("Could not save diagnostic snapshot: ") + typeid(e).name());
        return std::nullopt;
    }
}
