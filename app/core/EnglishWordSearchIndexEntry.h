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
    // Position in (FoldedWord, Id) order across the index, so that sorting
    // matches compares integers; -1 until the index assigns it.
    int32_t SortKey = -1;
    // One bit per first letter of the word and its forms (bit 31: any other
    // first character), so a search skips most entries with one test.
    uint32_t FirstChars = 0;

    static uint32_t FirstCharBit(const std::string& normalized);

    EnglishWordSearchIndexEntry() = default;
    EnglishWordSearchIndexEntry(int32_t id, std::string word, const std::string& verbStatus);
};
