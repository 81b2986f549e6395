/*
 * Ties each auto-play switch's saved key and label to the GameManager flag it controls, through
 * one table of field addresses. Reading, applying and saving walk that table by index, so a Values
 * array has meaning only in the table's order. Saving applies first, so the flags in memory and
 * the stored strings come from the same values.
 */
#include "app/settings/AutoPlayOptions.h"

#include "app/core/GameManager.h"
#include "app/core/StoreService.h"

const std::array<AutoPlayOption, AutoPlayOptions::kCount>& AutoPlayOptions::all() {
    using G = GameManager;
    // Position i here is position i in a Values array; the first kPlaySwitches rows must stay the
    // spoken ones.
    static const std::array<AutoPlayOption, kCount> options{{
        {"playEn", &G::playEn, "AutoPlay/playEn"},
        {"playLoc", &G::playLoc, "AutoPlay/playLoc"},
        {"playEnSentence", &G::playEnSentence, "AutoPlay/playEnSentence"},
        {"playLocSentence", &G::playLocSentence, "AutoPlay/playLocSentence"},
        {"playEnSlow", &G::playEnSlow, "AutoPlay/playEnSlow"},
        {"playLocFirst", &G::playLocFirst, "AutoPlay/playLocFirst"},
        {"playEnTwice", &G::playEnTwice, "AutoPlay/playEnTwice"},
        {"playAllTwice", &G::playAllTwice, "AutoPlay/playAllTwice"},
        {"playIntervalLong", &G::playIntervalLong, "AutoPlay/playIntervalLong"},
        {"playLoop", &G::playLoop, "AutoPlay/playLoop"},
    }};
    return options;
}

AutoPlayOptions::Values AutoPlayOptions::current() {
    Values v{};
    for (int i = 0; i < kCount; ++i) v[size_t(i)] = *all()[size_t(i)].field;
    return v;
}

void AutoPlayOptions::apply(const Values& v) {
    for (int i = 0; i < kCount; ++i) *all()[size_t(i)].field = v[size_t(i)];
}

void AutoPlayOptions::save(const Values& v) {
    apply(v);
    for (int i = 0; i < kCount; ++i) StoreService::get().saveUserValue(all()[size_t(i)].key, v[size_t(i)] ? "1" : "0");
}
