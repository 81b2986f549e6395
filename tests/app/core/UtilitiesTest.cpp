/*
 * Checks number grouping, the search from a translated text back to word ids, and the export of
 * the terms to the log. The search tests share a small table loaded before each test, and the
 * results depend on that table, the interface language and the query. Expected lists are compared
 * in order, because the ranking is part of the result.
 */
#include "app/core/Utilities.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

using engine::Localization;

TEST(Utilities, FormatQuantityGroupsThousands) {
    struct Case {
        int64_t value;
        const char* expected;
    };
    // The minus sign does not count toward a group of three, so -999 has no comma. The smallest
    // 64-bit value has no positive counterpart, so simply negating it would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1000000, "1,000,000"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::FormatQuantity(c.value), c.expected) << c.value;
}

// A small word table: meanings ("translate") and answer texts ("translate_select").
class ReverseSearch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        Localization::clear();
        // Word ids come from the number after the last key part, and "016" is later expected as
        // "16". The sentence key, "x" and "18/2" hold matching text but must not appear in
        // results. A failed load here makes the test framework skip the test body.
        ASSERT_TRUE(Localization::loadText(R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {
          "englishcontent_translate/10":        {"zh-TW": "蘋果派", "zh": "苹果派", "ja": "アップルパイ"},
          "englishcontent_translate/11":        {"zh-TW": "蘋果", "zh": "苹果", "ja": "りんご"},
          "englishcontent_translate_select/12": {"zh-TW": "蘋果", "zh": "苹果", "ja": "リンゴ"},
          "englishcontent_translate/13":        {"zh-TW": "大蘋果", "zh": "大苹果"},
          "englishcontent_translate_select/14": {"zh-TW": "蘋果樹", "zh": "苹果树"},
          "englishcontent_translate/14":        {"zh-TW": "一棵蘋果樹", "zh": "一棵苹果树"},
          "englishcontent_translate/15":        {"zh-TW": "Café", "zh": "咖啡馆", "ko": "카페"},
          "englishcontent_translate/016":       {"zh-TW": "ΣΟΦΊΑ", "zh": ""},
          "englishcontent_sentence/17":         {"zh-TW": "蘋果很好吃"},
          "englishcontent_translate/x":         {"zh-TW": "蘋果"},
          "englishcontent_translate/18/2":      {"zh-TW": "蘋果"},
          "englishcontent_translate/19":        {"ja": "日本語だけ"}
        }})",
                                           "words.json"));
        Localization::setCurrentLanguage("zh-TW");
    }
    void TearDown() override {
        Localization::clear();
        // Some tests switch to Japanese or Korean, so the language is put back for whatever runs
        // next.
        Localization::setCurrentLanguage("zh-TW");
        engine::Log::setEchoToStderr(true);
    }
    // Turns literals into strings, so an expected list has the same type as the search result.
    static std::vector<std::string> ids(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }
};

TEST_F(ReverseSearch, RanksAnswerThenMeaningByEqualBeginsContains) {
    // 12 answer equal (0), 11 meaning equal (1), 14 answer begins (2),
    // 10 meaning begins (3), 13 meaning contains (5); 14's own meaning
    // (contains, 5) does not list it again.
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("蘋果"), ids({"12", "11", "14", "10", "13"}));
    // Simplified Chinese is searched from the Traditional interface too.
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("苹果树"), ids({"14"}));
}

TEST_F(ReverseSearch, IgnoresCaseOnCodePoints) {
    struct Case {
        const char* query;
        std::vector<std::string> expected;
    };
    // "É" and the Greek letters take more than one byte in UTF-8, so lowering single bytes would
    // miss them. "φ" also shows a match in the middle of a text.
    const Case cases[] = {
        {"CAFÉ", ids({"15"})}, {"café", ids({"15"})}, {"caf", ids({"15"})},
        {"σοφία", ids({"16"})}, {"φ", ids({"16"})}, {"xyz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::SearchTranslationsFromI2(c.query), c.expected) << c.query;
}

TEST_F(ReverseSearch, FollowsTheInterfaceLanguage) {
    Localization::setCurrentLanguage("ja");
    EXPECT_TRUE(Utilities::SearchTranslationsFromI2("蘋果").empty());  // Chinese is not searched
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("りんご"), ids({"11"}));
    // Hiragana and katakana spellings stay distinct: this one finds word 12 and not word 11.
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("リンゴ"), ids({"12"}));
    Localization::setCurrentLanguage("ko");
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("카"), ids({"15"}));
}

TEST_F(ReverseSearch, AnEmptyQueryListsEveryWordWithAText) {
    // Against "" an empty or missing text counts as equal: word 16 (empty
    // Simplified text) ranks first. Word 19 has no Chinese text at all.
    EXPECT_EQ(Utilities::SearchTranslationsFromI2(""), ids({"16", "12", "14", "10", "11", "13", "15"}));
}

TEST_F(ReverseSearch, SeesTermsAddedAfterAnEarlierSearch) {
    // The first search runs before the word exists, so a result or index kept from it without
    // renewal would make the second search fail.
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("香蕉"), ids({}));
    Localization::addTerm(1, "englishcontent_translate/30", {{"zh", "香蕉"}});
    EXPECT_EQ(Utilities::SearchTranslationsFromI2("香蕉"), ids({"30"}));
}

TEST_F(ReverseSearch, NoWordSourceOrLanguageGivesNothing) {
    Localization::clear();
    EXPECT_TRUE(Utilities::SearchTranslationsFromI2("蘋果").empty());
    // This table has a word, but its Japanese text is not searched from the Chinese interface.
    ASSERT_TRUE(Localization::loadText(R"({"source": 1, "terms": {"englishcontent_translate/1": {"ja": "猫"}}})", "w"));
    EXPECT_TRUE(Utilities::SearchTranslationsFromI2("猫").empty());  // zh-TW interface, no Chinese column
}

TEST(Utilities, ExportAllTranslationsWritesEveryTermAndLanguage) {
    engine::Log::setEchoToStderr(false);
    Localization::clear();
    Localization::addTerm(1, "englishcontent_translate/1", {{"zh-TW", "貓"}, {"ja", "猫"}});
    // The capture opens after the term is added, because the comparison below covers the complete
    // list of captured lines. Their order, indentation and language names must therefore match
    // exactly.
    engine::Log::Capture log;
    Utilities::ExportAllTranslations();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Term: englishcontent_translate/1",
                                                     "    Chinese (Traditional): 貓", "    Japanese: 猫"}));
    Localization::clear();
    engine::Log::setEchoToStderr(true);
}

}  // namespace
