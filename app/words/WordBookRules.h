#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/words/WordsService.h"

// The word book's lists, apart from its screen: the learner's words in three
// tabs (starred, often wrong, learned), each narrowed to one orchard and,
// within it, to chosen plots. Records are shared with every list that shows
// them, so a star set anywhere is seen here at once.
class WordBookRules {
public:
    static constexpr int kAllOrchards = 99;
    static constexpr int kTabs = 3;

    // Every word with a learning row, in sort order.
    void Load(WordRefs total);
    // A record that got a learning row after loading (a star set in the
    // search); kept in sort order. False when already known.
    bool Adopt(const WordRef& word);

    // Tab membership.
    static bool InTab(int tab, const Data_EnglishContent& w);

    // The tab's orchard set, plot map and shown list, from its base list
    // (the starred tab's base list is taken anew from every word).
    void BuildData(int tab);
    // Refills the tab's shown list for one orchard (99: all) and its plots
    // (empty: all).
    void FilterData(int tab, int orchard, const std::set<int>& plots);
    // Opening a tab: a dirty starred tab is rebuilt and keeps its chosen
    // orchard only while that orchard is still in it. True when it was dirty.
    bool Open(int tab);

    // The count shown: the starred tab counts only words still starred.
    int Count(int tab) const;
    // The words a challenge takes, in list order.
    std::vector<WordRef> ChallengeList(int tab) const;

    void SetAllDirty() { dirty_ = {true, true, true}; }
    bool dirty(int tab) const { return dirty_[size_t(tab)]; }

    const WordRefs& total() const { return total_; }
    const WordRef* find(int32_t id) const;
    const WordRefs& base(int tab) const { return base_[size_t(tab)]; }
    // The shown list itself (the word detail pages through it).
    const std::shared_ptr<WordRefs>& shown(int tab) const { return shown_[size_t(tab)]; }
    const std::set<int>& orchards(int tab) const { return orchards_[size_t(tab)]; }
    // Ascending plot numbers (0-99) of `orchard` in the tab; empty for none.
    const std::set<int>& plots(int tab, int orchard) const;
    int& chosenOrchard(int tab) { return filterValues_[size_t(tab)]; }
    std::set<int>& chosenPlots(int tab) { return plotFilterValue_[size_t(tab)]; }

private:
    WordRefs total_;
    std::map<int32_t, WordRef> byId_;
    std::array<WordRefs, kTabs> base_;
    std::array<std::shared_ptr<WordRefs>, kTabs> shown_{std::make_shared<WordRefs>(), std::make_shared<WordRefs>(),
                                                       std::make_shared<WordRefs>()};
    std::array<std::set<int>, kTabs> orchards_;
    std::array<std::map<int, std::set<int>>, kTabs> plotMap_;
    std::array<int, kTabs> filterValues_{kAllOrchards, kAllOrchards, kAllOrchards};
    std::array<std::set<int>, kTabs> plotFilterValue_;
    std::array<bool, kTabs> dirty_{false, false, false};
};
