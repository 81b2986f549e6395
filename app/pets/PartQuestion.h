#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Data_EnglishContent.h"

class Data_Pet;

// The part-of-speech turtle's question: the day's six words a to f, where
// (a, b) share the part of speech asked and the two wrong pairs (c, d) and
// (e, f) have it nowhere among theirs.
struct PartQuestion {
    std::array<Data_EnglishContent, 6> words;

    // The parts of speech a question can name: abbreviation, name key (the
    // shared scene texts' key of its name).
    static const std::vector<std::pair<std::string, std::string>>& PosDict();
    // The name key of `pos`, or "" when the table has none.
    static std::string NameKey(const std::string& pos);

    // The part of speech asked: a's first one.
    std::string pos() const { return words[0].one_pos(); }
    // "n." with its name in the interface language, as the question shows it.
    std::string QuestionText() const;
    // The pair on answer k (0 the right pair, 1 and 2 the wrong ones): "a, b".
    std::string PairText(int k) const;
    std::array<int32_t, 2> PairIds(int k) const { return {words[size_t(2 * k)].id, words[size_t(2 * k + 1)].id}; }

    // Today's question of `pet`: the stored six ids while today's, else a new
    // pick stored on the record. Ids whose words are missing give way to a
    // new pick once, then to the fixed set; nullopt when even that lacks a
    // word (logged).
    static std::optional<PartQuestion> Make(Data_Pet& pet);
    static std::optional<PartQuestion> FromIds(const std::vector<int32_t>& ids);
};
