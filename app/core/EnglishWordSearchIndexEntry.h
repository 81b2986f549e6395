#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One word of the English search index: the stored word and verb forms, and
// their normalised forms, computed once when the index is built.
struct EnglishWordSearchIndexEntry {
    int32_t Id = 0;
    std::string Word;
    std::string NormalizedWord;
    std::vector<std::string> VerbForms;
    // Word case-folded, the secondary sort key.
    std::string FoldedWord;

    EnglishWordSearchIndexEntry() = default;
    EnglishWordSearchIndexEntry(int32_t id, std::string word, const std::string& verbStatus);
};
