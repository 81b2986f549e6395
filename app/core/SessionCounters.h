#pragma once
#include <cstdint>

// The answer arithmetic both statistics records share: a session covers ten
// words, and those neither wrong nor only unsure count as right.
namespace SessionCounters {
template <class Record>
void AddAnswered(Record& r, int32_t& sessionKind, int32_t incorrect, int32_t unsure) {
    ++sessionKind;
    ++r.session_num;
    r.correct_num += 10 - incorrect - unsure;
    r.incorrect_num += incorrect;
    r.unsure_num += unsure;
}
}  // namespace SessionCounters
