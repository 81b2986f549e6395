#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/ui/HubService.h"
#include "engine/core/Engine.h"

// A word shared by every list that shows it: a star set on one screen is
// the same record on all of them.
using WordRef = std::shared_ptr<Data_EnglishContent>;
using WordRefs = std::vector<WordRef>;

// The word library's facade, as the learning sessions and the word rows call
// it. Without the library the hub's plain "worddetail" window opens.
class WordsService : public engine::Service {
public:
    // The word detail page over the opener's own list `words` (kept, not
    // copied), starting at the word `startId` (the first word when it is not
    // in the list), from window type `fromType`; `onClose` runs when the page
    // closes (the opener checks that it still exists).
    virtual void openWordDetail(std::shared_ptr<const WordRefs> /*words*/, int32_t /*startId*/, int /*fromType*/,
                                std::function<void()> /*onClose*/) {
        HubService::get().openHalf("worddetail");
    }
    // A star changed on a toggle in word-book mode (a word book or search
    // row): the word book brings its tabs up to date.
    virtual void wordBookStarChanged(Data_EnglishContent* /*word*/) {}

    // The challenge's hand-over from the word book: the words of the tab shown
    // when its start button was pressed (the challenge reorders them in
    // place; null without a word book), the count the challenge asks, the
    // word book's own record of a word with a learning row (shared, so run
    // flags set on it show on the book's rows until cleared), and the panel's
    // close, after which the book redraws its rows.
    virtual WordRefs* challengeWords() { return nullptr; }
    virtual void setChallengeNumber(int /*number*/) {}
    virtual WordRef wordBookRecord(int32_t /*id*/) const { return nullptr; }
    virtual void challengeClosed() {}

    static WordsService& get() { return engine::serviceOrDefault<WordsService>(); }
};
