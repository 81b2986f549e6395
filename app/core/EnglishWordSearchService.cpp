/*
 * Finds words by typed English and returns their content rows, best match first. SearchContent
 * loads the index on first use, lets FindMatches normalise the query and rank the entries, filters
 * and cuts the list, then loads the rows that remain. Matching compares plain bytes, so the query
 * and the index must go through the same normalisation; a change to NormalizeText affects both
 * sides. The sort keys must be assigned after the index is filled, and they hold only within that
 * index.
 */
#include "app/core/EnglishWordSearchService.h"

#include <algorithm>
#include <set>

#include "app/core/DataBaseScript.h"
#include "engine/locale/Utf8.h"

namespace {

namespace utf8 = engine::utf8;

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Words of ASCII letters separated by single spaces, each possibly joined
// inside by an apostrophe or a hyphen. `s` is already normalised.
bool isEnglishForm(const std::u32string& s) {
    if (s.empty()) return false;
    bool needLetter = true;  // at the start of a word or after a joiner
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (isAsciiLetter(c)) {
            // A joiner is accepted only straight after a letter, so "well-known" passes while
            // "-ed" and "a--b" are refused.
            needLetter = false;
        } else if ((c == U'\'' || c == U'’' || c == U'-' || c == U' ') && !needLetter) {
            needLetter = true;
        } else {
            return false;
        }
    }
    // A joiner at the end still waits for its letter, so "give-" is refused, as is a text without
    // letters.
    return !needLetter;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Splits at 或, ';' or ',' and at the word "or" between white space.
std::vector<std::u32string> splitAlternatives(const std::u32string& s) {
    std::vector<std::u32string> out;
    std::u32string cur;
    auto flush = [&] {
        out.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'或' || c == U';' || c == U',') {
            flush();
            continue;
        }
        if (utf8::isWhiteSpace(c)) {
            size_t j = i;
            while (j < s.size() && utf8::isWhiteSpace(s[j])) ++j;
            // "or" counts only with white space on both sides, so "for" or "order" is not cut. In
            // "learned or learnt" the space at 7 leads to j = 8, and s[10] is the space after the
            // word.
            if (j + 2 < s.size() && utf8::fold(s[j]) == U'o' && utf8::fold(s[j + 1]) == U'r' &&
                utf8::isWhiteSpace(s[j + 2])) {
                size_t k = j + 2;
                while (k < s.size() && utf8::isWhiteSpace(s[k])) ++k;
                flush();
                // The loop's ++i then lands on the first character after the white space: here k =
                // 11, so i becomes 10 and the next round reads the "l" of "learnt".
                i = k - 1;
                continue;
            }
        }
        cur.push_back(c);
    }
    // The last piece has no separator after it. Pieces may be empty; ParseVerbForms drops those.
    flush();
    return out;
}

// Replaces each "(...)" with one space, so that the words around it do not run together. A "("
// without a ")" after it is kept, and isEnglishForm later refuses that piece.
std::u32string withoutParentheticals(const std::u32string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'(') {
            const size_t close = s.find(U')', i + 1);
            if (close != std::u32string::npos) {
                out.push_back(U' ');
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace

// The members are initialised in the order the header declares them. Word must stay declared
// before NormalizedWord and FoldedWord, because both are computed from it after the parameter has
// been moved away.
EnglishWordSearchIndexEntry::EnglishWordSearchIndexEntry(int32_t id, std::string word, const std::string& verbStatus)
    : Id(id),
      Word(std::move(word)),
      NormalizedWord(EnglishWordSearchService::NormalizeWord(Word)),
      VerbForms(EnglishWordSearchService::ParseVerbForms(verbStatus)),
      FoldedWord(utf8::toUtf8(utf8::foldedUtf32(Word))) {
    FirstChars = FirstCharBit(NormalizedWord);
    for (const auto& f : VerbForms) FirstChars |= FirstCharBit(f);
}

// Gives the bit of the first byte: "cat" gives 1 << 2, while a digit or a non-ASCII letter shares
// bit 31. Equal first bytes give equal bits, so the test in FindMatches can let a wrong entry
// through but cannot lose a match. An empty text gives 0 and so passes no test.
uint32_t EnglishWordSearchIndexEntry::FirstCharBit(const std::string& normalized) {
    if (normalized.empty()) return 0;
    const char c = normalized[0];
    return c >= 'a' && c <= 'z' ? 1u << (c - 'a') : 1u << 31;
}

EnglishWordSearchService::EnglishWordSearchService(std::vector<EnglishWordSearchIndexEntry> index)
    : searchIndex_(std::move(index)) {
    AssignSortKeys(*searchIndex_);
}

void EnglishWordSearchService::AssignSortKeys(std::vector<EnglishWordSearchIndexEntry>& entries) {
    // Sorts pointers, so the entries keep their places and only their SortKey changes. Equal
    // folded words are ordered by Id, which makes the result the same on each run.
    std::vector<EnglishWordSearchIndexEntry*> order;
    order.reserve(entries.size());
    for (auto& e : entries) order.push_back(&e);
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        const int c = a->FoldedWord.compare(b->FoldedWord);
        return c != 0 ? c < 0 : a->Id < b->Id;
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->SortKey = static_cast<int32_t>(i);
}

// Turns no-break spaces into spaces and curly apostrophes into straight ones, folds case and
// reduces each run of white space to one space: "  Don’t  Go " becomes "don't go".
std::string EnglishWordSearchService::NormalizeText(std::string_view text) {
    std::u32string s = utf8::toUtf32(text);
    for (char32_t& c : s) {
        if (c == U'\u00A0') c = U' ';
        else if (c == U'’') c = U'\'';
    }
    std::u32string out;
    bool pendingSpace = false;
    for (char32_t c : s) {
        if (utf8::isWhiteSpace(c)) {
            // A space is only noted here and written before the next visible character, so none
            // appears at either end.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(U' ');
        pendingSpace = false;
        out.push_back(utf8::fold(c));
    }
    return utf8::toUtf8(out);
}

// Also cuts from the first "(" on, so "colour (UK)" is indexed as "colour". A word that starts
// with "(" becomes empty and can be found only through its verb forms.
std::string EnglishWordSearchService::NormalizeWord(std::string_view text) {
    std::string s = NormalizeText(text);
    const size_t paren = s.find('(');
    if (paren == std::string::npos) return s;
    s.resize(paren);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Reads the first non-empty line only and splits it at "/", then into alternatives. "learned or
// learnt/learned" gives "learned" and "learnt"; the repeat is dropped and the order of first
// appearance is kept.
std::vector<std::string> EnglishWordSearchService::ParseVerbForms(std::string_view verbStatus) {
    std::vector<std::string> forms;
    std::string line;
    {
        std::string text(verbStatus);
        // With "\r" turned into "\n", a CRLF pair leaves an empty line, which the loop skips.
        std::replace(text.begin(), text.end(), '\r', '\n');
        size_t start = 0;
        while (start < text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) nl = text.size();
            if (nl > start) {
                line = text.substr(start, nl - start);
                break;
            }
            start = nl + 1;
        }
    }
    if (utf8::trim(line).empty()) return forms;
    std::set<std::string> seen;
    size_t start = 0;
    // The <= lets a line ending in "/" give one last empty piece, which is dropped; start then
    // passes the size and ends the loop.
    while (start <= line.size()) {
        size_t slash = line.find('/', start);
        if (slash == std::string::npos) slash = line.size();
        const std::u32string piece = withoutParentheticals(utf8::toUtf32(line.substr(start, slash - start)));
        for (const auto& part : splitAlternatives(piece)) {
            const std::string n = NormalizeText(utf8::toUtf8(part));
            if (n.empty() || !isEnglishForm(utf8::toUtf32(n)) || !seen.insert(n).second) continue;
            forms.push_back(n);
        }
        start = slash + 1;
    }
    return forms;
}

// Tests from the best rank down, since an exact match is also a prefix match. `q` must be
// normalised and not empty, as an empty one is a prefix of everything. `rank` is left unset when
// the result is false.
bool EnglishWordSearchService::TryGetMatchRank(const EnglishWordSearchIndexEntry& e, const std::string& q,
                                               EnglishWordMatchRank& rank) {
    if (e.NormalizedWord == q) {
        rank = EnglishWordMatchRank::WordExact;
        return true;
    }
    for (const auto& f : e.VerbForms)
        if (f == q) {
            rank = EnglishWordMatchRank::VerbFormExact;
            return true;
        }
    if (startsWith(e.NormalizedWord, q)) {
        rank = EnglishWordMatchRank::WordPrefix;
        return true;
    }
    for (const auto& f : e.VerbForms)
        if (startsWith(f, q)) {
            rank = EnglishWordMatchRank::VerbFormPrefix;
            return true;
        }
    return false;
}

int EnglishWordSearchService::CompareMatches(const EnglishWordSearchMatch& a, const EnglishWordSearchMatch& b) {
    if (a.Rank != b.Rank) return static_cast<int>(a.Rank) < static_cast<int>(b.Rank) ? -1 : 1;
    // Integer keys replace the string comparison once both are assigned. The fallback below uses
    // the same order as AssignSortKeys, so both ways agree.
    if (a.Entry->SortKey >= 0 && b.Entry->SortKey >= 0 && a.Entry->SortKey != b.Entry->SortKey)
        return a.Entry->SortKey < b.Entry->SortKey ? -1 : 1;
    const int byWord = a.Entry->FoldedWord.compare(b.Entry->FoldedWord);
    if (byWord != 0) return byWord < 0 ? -1 : 1;
    if (a.Entry->Id != b.Entry->Id) return a.Entry->Id < b.Entry->Id ? -1 : 1;
    return 0;
}

// The matches point into `entries`, so they are valid only while that vector lives and is not
// reallocated.
std::vector<EnglishWordSearchMatch> EnglishWordSearchService::FindMatches(
    const std::string& query, const std::vector<EnglishWordSearchIndexEntry>& entries) {
    std::vector<EnglishWordSearchMatch> matches;
    const std::string q = NormalizeText(query);
    if (entries.empty() || q.empty()) return matches;
    const uint32_t bit = EnglishWordSearchIndexEntry::FirstCharBit(q);
    for (const auto& e : entries) {
        if ((e.FirstChars & bit) == 0) continue;
        EnglishWordMatchRank rank;
        if (TryGetMatchRank(e, q, rank)) matches.push_back({&e, rank});
    }
    std::sort(matches.begin(), matches.end(),
              [](const EnglishWordSearchMatch& a, const EnglishWordSearchMatch& b) { return CompareMatches(a, b) < 0; });
    return matches;
}

// An index that loads empty still counts as loaded and is not read again. searchIndex()
// dereferences the optional, so this call or the constructor taking an index must come first.
void EnglishWordSearchService::EnsureSearchIndex() {
    if (searchIndex_) return;
    searchIndex_.emplace();
    DataBaseScript::SelectEnglishSearchIndex(*searchIndex_);
    AssignSortKeys(*searchIndex_);
}

std::vector<Data_EnglishContent> EnglishWordSearchService::SearchContent(const std::string& query, bool learnedOnly,
                                                                         int maxResults) {
    std::vector<Data_EnglishContent> result;
    if (maxResults <= 0) return result;
    EnsureSearchIndex();
    auto matches = FindMatches(query, *searchIndex_);
    // Filtering comes before the cut, so maxResults counts learned words and not words that are
    // then removed.
    if (learnedOnly) {
        std::set<int> learned;
        DataBaseScript::SelectLearnedEnglishContentIds(learned);
        std::erase_if(matches, [&](const EnglishWordSearchMatch& m) { return learned.count(m.Entry->Id) == 0; });
    }
    if (matches.size() > static_cast<size_t>(maxResults)) matches.resize(static_cast<size_t>(maxResults));
    std::vector<int> ids;
    for (const auto& m : matches) ids.push_back(m.Entry->Id);
    DataBaseScript::WordMap loaded;
    DataBaseScript::SelectEnglishContentsByIds(ids, loaded);
    // Walking the ids keeps the ranked order whatever the order of the map. An id without a loaded
    // row is skipped, so fewer than maxResults may come back.
    for (int id : ids)
        if (const Data_EnglishContent* w = loaded.find(id)) result.push_back(*w);
    return result;
}
