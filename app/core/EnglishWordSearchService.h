#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/core/EnglishWordSearchIndexEntry.h"

enum class EnglishWordMatchRank { WordExact = 0, VerbFormExact = 1, WordPrefix = 2, VerbFormPrefix = 3 };

struct EnglishWordSearchMatch {
    const EnglishWordSearchIndexEntry* Entry = nullptr;
    EnglishWordMatchRank Rank = EnglishWordMatchRank::WordExact;
};

// Finds content words by the English the learner types: the word or one of
// its verb forms, exactly or as a prefix. The index is read from the content
// database on the first search and kept for the life of the service.
class EnglishWordSearchService {
public:
    EnglishWordSearchService() = default;
    // A service over a ready index (tools, benchmarks).
    explicit EnglishWordSearchService(std::vector<EnglishWordSearchIndexEntry> index);

    std::vector<Data_EnglishContent> SearchContent(const std::string& query, bool learnedOnly, int maxResults);
    void EnsureSearchIndex();
    const std::vector<EnglishWordSearchIndexEntry>& searchIndex() const { return *searchIndex_; }

    static std::vector<EnglishWordSearchMatch> FindMatches(const std::string& query,
                                                           const std::vector<EnglishWordSearchIndexEntry>& entries);
    static bool TryGetMatchRank(const EnglishWordSearchIndexEntry& entry, const std::string& q,
                                EnglishWordMatchRank& rank);
    static int CompareMatches(const EnglishWordSearchMatch& a, const EnglishWordSearchMatch& b);
    static std::string NormalizeText(std::string_view text);
    static std::string NormalizeWord(std::string_view text);
    static std::vector<std::string> ParseVerbForms(std::string_view verbStatus);
    // Gives every entry its SortKey.
    static void AssignSortKeys(std::vector<EnglishWordSearchIndexEntry>& entries);

private:
    std::optional<std::vector<EnglishWordSearchIndexEntry>> searchIndex_;
};
