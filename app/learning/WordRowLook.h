#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Data_EnglishContent;

// What a word row and a learn card show of a word, decided from the record
// alone so that a reused row never keeps a previous word's look.
namespace WordRowLook {

enum class Outline { None, Red, Green };
inline constexpr uint32_t Colors_Red_Outline = 0xF32E50FF;
inline constexpr uint32_t Colors_Green_Outline = 0xA2CD56FF;

// Red for a word missed or unsure this session, green for one only peeked at.
Outline OutlineFor(const Data_EnglishContent& word);

struct CoverLook {
    float buttonScaleX;
    float coverScaleX;
    float eyeAlpha;
};
CoverLook CoverFor(bool covered);

// The learn card's meaning rows (meaning, part of speech). The short form is
// one row; the full form has one row per meaning line, its first line from
// the full definition, and a part of speech for each (empty when the word
// has fewer part-of-speech lines than meanings).
using MeaningRow = std::pair<std::string, std::string>;
std::vector<MeaningRow> ShortMeaning(const Data_EnglishContent& word);
std::vector<MeaningRow> FullMeanings(const Data_EnglishContent& word);
std::vector<MeaningRow> FullMeanings(std::vector<std::string> meanings, const std::vector<std::string>& pos,
                                     const std::string& firstLine);

}  // namespace WordRowLook
