/*
 * Connects the other subsystems to the word book, the search and the word detail page. The
 * word-book calls look up the current book through its static pointer each time, and without one
 * they do nothing or return null. For the detail page the hand-off is filled first and the hub is
 * asked last, because the page reads the hand-off when it starts.
 */
#include "app/words/WordsFacade.h"

#include "app/words/WindowMyWordScript.h"
#include "app/words/WindowSearch.h"
#include "app/words/WordDetailHandOff.h"

int WordDetailHandOff::StartIndex(const WordRefs& list, int32_t startId) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == startId) return int(i);
    return 0;
}

void WordsFacade::openWordDetail(std::shared_ptr<const WordRefs> words, int32_t startId, int fromType,
                                 std::function<void()> onClose) {
    auto& h = WordDetailHandOff::get();
    h.FromWindowType = fromType;
    h.tmp_data_list = words ? std::move(words) : std::make_shared<const WordRefs>();
    h.startId = startId;
    h.onClose = std::move(onClose);
    HubService::get().openHalf("worddetail");
}

// The book is asked by id, but the search list is compared by pointer, so the book adopts a shared
// owner of this very object and not of another record with the same id.
void WordsFacade::wordBookStarChanged(Data_EnglishContent* word) {
    WindowMyWordScript* book = WindowMyWordScript::me;
    if (!book || !word) return;
    // A word starred in the search that had no learning row joins the book
    // as the very record the search shows.
    if (!book->rules().find(word->id) && WindowSearch::me)
        for (const auto& w : *WindowSearch::me->filterList())
            if (w.get() == word) book->Adopt(w);
    book->SetDirtyWithRefresh(false);
}

// The pointer leads into the live book, so it must not be kept beyond the book's own life.
WordRefs* WordsFacade::challengeWords() {
    WindowMyWordScript* book = WindowMyWordScript::me;
    return book ? &book->challenge_questionList : nullptr;
}

void WordsFacade::setChallengeNumber(int number) {
    if (WindowMyWordScript* book = WindowMyWordScript::me) book->challenge_number = number;
}

WordRef WordsFacade::wordBookRecord(int32_t id) const {
    const WindowMyWordScript* book = WindowMyWordScript::me;
    if (!book) return nullptr;
    const WordRef* w = const_cast<WindowMyWordScript*>(book)->rules().find(id);
    return w ? *w : nullptr;
}

void WordsFacade::challengeClosed() {
    if (WindowMyWordScript* book = WindowMyWordScript::me) book->SetDirtyWithRefresh(true);
}
