#pragma once
#include <cstdint>
#include <string>

// One word of the English search index: its id, headword and verb forms.
struct EnglishWordSearchIndexEntry {
    int32_t id = 0;
    std::string word;
    std::string verbStatus;
};
