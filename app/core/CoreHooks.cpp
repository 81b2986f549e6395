/*
 * Keeps the one set of hooks behind get(), never null because install() turns nullptr into fresh
 * defaults, and holds the two defaults that do real work.
 */
#include "app/core/CoreHooks.h"

#include "app/core/ObjectInSceenInfo.h"
#include "engine/locale/Localization.h"

namespace {
std::shared_ptr<CoreHooks>& slot() {
    static std::shared_ptr<CoreHooks> hooks = std::make_shared<CoreHooks>();
    return hooks;
}
}  // namespace

CoreHooks& CoreHooks::get() { return *slot(); }

void CoreHooks::install(std::shared_ptr<CoreHooks> hooks) {
    slot() = hooks ? std::move(hooks) : std::make_shared<CoreHooks>();
}

void CoreHooks::applyLanguage(const std::string& code) { engine::Localization::setCurrentLanguage(code); }

// find() rather than operator[], which would add an entry for an unknown id.
std::string CoreHooks::standsFor(int wordId) const {
    const auto it = ObjectInSceenInfo::StandsForDict.find(wordId);
    return it == ObjectInSceenInfo::StandsForDict.end() ? std::string() : it->second;
}
