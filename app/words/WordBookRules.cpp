/*
 * Sorts the learner's words into tab lists and narrows each to one orchard and chosen plots. Load
 * orders the records and fills the base lists, BuildData derives a tab's orchards, plots and full
 * shown list from its base list, and FilterData swaps in a narrower shown list. Counts and
 * challenges read the shown list, so they follow whichever of those two ran last.
 */
#include "app/words/WordBookRules.h"

#include <algorithm>

#include "app/core/DataBaseScript.h"

namespace {
bool byRank(const WordRef& a, const WordRef& b) {
    return DataBaseScript::SortRank(a->id) < DataBaseScript::SortRank(b->id);
}
}  // namespace

bool WordBookRules::InTab(int tab, const Data_EnglishContent& w) {
    switch (tab) {
        case 0: return w.is_checked();
        case 1: return w.is_often_wrong();
        case 2: return w.is_learned();
    }
    return false;
}

void WordBookRules::Load(WordRefs total) {
    total_ = std::move(total);
    // Stable, so words of equal rank keep the order they came in.
    std::stable_sort(total_.begin(), total_.end(), byRank);
    byId_.clear();
    for (auto& b : base_) b.clear();
    for (const auto& w : total_) {
        byId_[w->id] = w;
        for (int t = 0; t < kTabs; ++t)
            if (InTab(t, *w)) base_[size_t(t)].push_back(w);
    }
    for (int t = 0; t < kTabs; ++t) BuildData(t);
}

bool WordBookRules::Adopt(const WordRef& word) {
    if (!word || byId_.count(word->id)) return false;
    byId_[word->id] = word;
    // Goes after words of equal rank: into ranks 10, 20, 20, 30 a new 20 lands at index 3, and the
    // list stays sorted.
    total_.insert(std::upper_bound(total_.begin(), total_.end(), word, byRank), word);
    return true;
}

// The pointer leads into byId_, so it outlives an Adopt but not a Load.
const WordRef* WordBookRules::find(int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second;
}

void WordBookRules::BuildData(int tab) {
    const size_t t = size_t(tab);
    orchards_[t].clear();
    plotMap_[t].clear();
    // A new list each time: a word detail opened earlier keeps the one it got.
    shown_[t] = std::make_shared<WordRefs>();
    // Stars change after loading, so this base list is read again from total_; a starred word
    // taken in by Adopt enters the tab here.
    if (tab == 0) {
        base_[0].clear();
        for (const auto& w : total_)
            if (w->is_toggled == 1) base_[0].push_back(w);
    }
    for (const auto& w : base_[t]) {
        orchards_[t].insert(w->orchard_id());
        plotMap_[t][w->orchard_id()].insert(w->plot_id());
        shown_[t]->push_back(w);
    }
}

void WordBookRules::FilterData(int tab, int orchard, const std::set<int>& plots) {
    const size_t t = size_t(tab);
    filterValues_[t] = orchard;
    auto list = std::make_shared<WordRefs>();
    // Starts from the base list, not the shown one, so a later call can widen the choice again.
    for (const auto& w : base_[t]) {
        if (orchard != kAllOrchards && w->orchard_id() != orchard) continue;
        if (!plots.empty() && !plots.count(w->plot_id())) continue;
        list->push_back(w);
    }
    shown_[t] = std::move(list);
}

bool WordBookRules::Open(int tab) {
    const size_t t = size_t(tab);
    if (!dirty_[t]) return false;
    dirty_[t] = false;
    if (tab == 0) {
        // This leaves the full list shown; the chosen orchard narrows it only through FilterData.
        BuildData(0);
        if (filterValues_[0] != kAllOrchards && !orchards_[0].count(filterValues_[0])) {
            filterValues_[0] = kAllOrchards;
            plotFilterValue_[0].clear();
        }
    }
    return true;
}

// A word unstarred while its list is open stays listed but is not counted: five shown with one
// unstarred gives 4.
int WordBookRules::Count(int tab) const {
    const WordRefs& s = *shown_[size_t(tab)];
    if (tab != 0) return int(s.size());
    return int(std::count_if(s.begin(), s.end(), [](const WordRef& w) { return w->is_toggled == 1; }));
}

std::vector<WordRef> WordBookRules::ChallengeList(int tab) const {
    std::vector<WordRef> out;
    for (const auto& w : *shown_[size_t(tab)])
        if (tab != 0 || w->is_toggled == 1) out.push_back(w);
    return out;
}

const std::set<int>& WordBookRules::plots(int tab, int orchard) const {
    // Lives for the whole run, so a reference to it can be returned for an unknown orchard.
    static const std::set<int> none;
    const auto& m = plotMap_[size_t(tab)];
    auto it = m.find(orchard);
    return it == m.end() ? none : it->second;
}
