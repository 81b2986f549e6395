#pragma once
#include <functional>
#include <memory>

#include "app/core/RunState.h"
#include "app/words/WordsService.h"

// What an opener hands the word detail page before it opens: the words to
// page through (the opener's own list and records), the word to start at,
// who opened it, and what to call when the page closes.
struct WordDetailHandOff : engine::Service {
    // The search window's FromWindowType: no hands-free play from there.
    static constexpr int kFromSearch = 5;
    int FromWindowType = -1;
    std::shared_ptr<const WordRefs> tmp_data_list;
    int32_t startId = -1;
    std::function<void()> onClose;

    static WordDetailHandOff& get() { return runState<WordDetailHandOff>(); }
    // Where the page starts: the first position of `startId`, else 0.
    static int StartIndex(const WordRefs& list, int32_t startId);
};
