#pragma once
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

// A facade's default standing in for a part of the app still to be built:
// the first call notes in the log, once per feature, that the feature is not
// built yet; the caller then goes on as if nothing was asked (the learner
// sees no failure).
namespace NotBuiltYet {
// True the first time `feature` is noted.
inline bool note(const char* tag, const std::string& feature) {
    static std::mutex m;
    static std::set<std::string> noted;
    {
        std::lock_guard lock(m);
        if (!noted.insert(feature).second) return false;
    }
    engine::Log::tagged(engine::LogLevel::Info, tag, feature + " is not built yet; nothing is shown for it");
    return true;
}
}  // namespace NotBuiltYet
