#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/SqliteConnection.h"

// One English word: its content row joined with the learner's learning row,
// plus the flags a running quiz or list keeps on it. Everything shown of a
// word is derived here. Text is handled as code points throughout.
class Data_EnglishContent {
public:
    int32_t id = 0;
    std::string word;
    std::string ipa_uk;
    std::string ipa_us;
    std::string kk;
    std::string pos;
    std::string sentence;
    std::string verb_status;
    int32_t is_toggled = 0;
    int32_t correct_answer = 0;
    int32_t incorrect_answer = 0;
    int32_t unsure_answer = 0;
    int64_t learn_time = 0;
    bool is_incorrect = false;
    bool is_unsure = false;
    bool is_peek = false;
    bool chinese_cover_status = false;
    bool english_cover_status = false;

    Data_EnglishContent() = default;
    Data_EnglishContent(int32_t id, std::string word, std::string ipa_uk, std::string ipa_us, std::string kk,
                        std::string pos, std::string sentence, std::string verb_status);
    Data_EnglishContent(int32_t id, std::string word);

    int32_t orchard_id() const { return id / 1000; }
    int32_t plot_id() const { return (id % 1000) / 10; }
    std::string audio() const { return std::to_string(id); }
    std::string phonetic() const;
    std::string definition() const;
    std::string choice() const;
    std::string example() const;
    std::string one_pos() const;
    std::vector<std::string> all_pos() const;
    std::string one_definition() const;
    std::vector<std::string> all_definition() const;
    std::string word_processed() const;
    std::string stands_for() const;
    bool is_checked() const { return is_toggled == 1; }
    bool is_often_wrong() const { return correct_answer < 2 * incorrect_answer; }
    bool is_learned() const { return learn_time > 0; }
    bool Check_isCorrect() const { return !is_incorrect && !is_unsure && !is_peek; }
    bool Check_isWrong() const { return is_incorrect || is_unsure; }
    std::string sentence_bold() const;
    std::string word_spelling_processed() const;
    std::string verb_status_text() const;

    bool ContainsPos(const std::string& label) const;

    // vals[0] gets the marked texts (the answer), vals[1] the sentence with
    // blanks; returns the sentence's word count.
    int ProcessSentenceBlank(std::array<std::string, 2>& vals) const;
    std::string ProcessDefinitionBold(const std::string& definition) const;
    static std::string ProcessFirstBold(const std::string& str);
    static std::string ProcessFirstMatchingBold(const std::string& str, const std::string& boldstr);
    // Code points of `str` the bold part covers, or -1.
    static int FindBoldEnd(const std::u32string& str, int coreLen);
    // Length of a "(...)" or full-width "（...）" group starting at `pos`, else 0.
    static size_t ParenMatchAt(const std::u32string& s, size_t pos);
    static std::u32string RemoveParens(const std::u32string& s);

    std::array<int64_t, 6> LearningRow() const;
    void Save();
    // Mirrors, then appends the row's values to `args` and returns the group
    // "(?, ?, ?, ?, ?, ?)," for a batch behind
    // "INSERT OR REPLACE INTO LearningRecord values ".
    std::string GetSaveSQL(SqlArgs& args);
    void ToCache() const;
};

// The four wrong options offered beside a word in a sentence-blank question.
struct Data_SentenceBlank {
    int32_t id = 0;
    int32_t error_id0 = 0;
    std::string error_text0;
    int32_t error_id1 = 0;
    std::string error_text1;
    int32_t error_id2 = 0;
    std::string error_text2;
    int32_t error_id3 = 0;
    std::string error_text3;

    int32_t GetErrorID(int idx) const;
    const std::string& GetErrorText(int idx) const;
};
