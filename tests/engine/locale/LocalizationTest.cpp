/*
 * Checks term lookup, placeholder formatting, language switching and the loading of term files
 * from text, a directory and the packaged assets. Localization is used through static calls, so
 * its tables and current language are shared by the whole process. The fixture therefore clears
 * them, loads a small interface table before a test body runs, and puts the language back
 * afterwards. Tests that read from disk make a temporary directory, clear the tables again and
 * load from there.
 */
#include "engine/locale/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace {

using engine::Localization;

// Misc/OnlyChinese has no ja or ko text on purpose, for the missing-text test. The order counts
// too: Common/OK comes before Common/Cancel with other terms between, which the prefix test relies
// on. The last test writes this same text out as terms/ui.json.
const char* const kInterface = R"({
  "source": 0,
  "terms": {
    "Common/OK": {"zh-TW": "確定", "zh": "确定", "ja": "OK", "ko": "확인"},
    "Misc/Greeting": {"zh-TW": "{0}，你好！你有 {1} 顆果實", "zh": "{0}，你好！你有 {1} 颗果实",
                      "ja": "{0}さん、こんにちは！果実は {1} 個", "ko": "{0}님, 안녕하세요! 열매 {1}개"},
    "Misc/OnlyChinese": {"zh-TW": "只有中文", "zh": "只有中文"},
    "Common/Cancel": {"zh-TW": "取消", "zh": "取消", "ja": "キャンセル", "ko": "취소"}
  }
})";

class LocalizationTest : public ::testing::Test {
protected:
    // The clear comes before the load so that nothing an earlier test added can mix with this
    // table.
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        Localization::clear();
        Localization::setCurrentLanguage("zh-TW");
        ASSERT_TRUE(Localization::loadText(kInterface, "interface.json"));
    }
    // Language and log echo outlive the test object, so they are put back here for whatever runs
    // next in the process.
    void TearDown() override {
        Localization::clear();
        Localization::setCurrentLanguage("zh-TW");
        engine::Log::setEchoToStderr(true);
    }
};

TEST_F(LocalizationTest, LooksUpInTheCurrentOrAGivenLanguage) {
    EXPECT_EQ(Localization::get("Common/OK"), "確定");
    EXPECT_EQ(Localization::get("Common/OK", "ko"), "확인");
    ASSERT_TRUE(Localization::setCurrentLanguage("ja"));
    EXPECT_EQ(Localization::get("Common/Cancel"), "キャンセル");
    // The current language is ja here and this term has no ja text: has() asks whether the term
    // exists, not whether it can be shown.
    EXPECT_TRUE(Localization::has("Misc/OnlyChinese"));
    EXPECT_FALSE(Localization::has("Misc/Nothing"));
}

TEST_F(LocalizationTest, AMissingTermOrTextIsEmptyAndLoggedOnce) {
    engine::Log::Capture log;
    // Three lookups but one log line, so a repeated miss stays quiet. The result is an empty
    // string, not the key.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::get("Misc/Nothing"), "");
    EXPECT_EQ(log.count("missing term \"Misc/Nothing\""), 1u);
    // The term exists but the language's text does not, which gets a message of its own naming the
    // language.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Localization::get("Misc/OnlyChinese", "ja"), "");
    EXPECT_EQ(log.count("term \"Misc/OnlyChinese\" has no ja text"), 1u);
    EXPECT_EQ(Localization::get("Common/OK", "fr"), "");
}

TEST_F(LocalizationTest, FormatsReplaceNumberedPlaceholders) {
    EXPECT_EQ(Localization::format("Misc/Greeting", "Amy", 12), "Amy，你好！你有 12 顆果實");
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // A number in braces picks the argument at that index, and may repeat or come out of order:
    // {1}{0}{1} with x, y gives y, x, y. Braces that are empty, not numeric or not closed are
    // copied as they stand, and so is a backslash followed by n.
    const Case cases[] = {
        {"{0}/{1}/{2}", {"a", "b", "c"}, "a/b/c"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{2} stays", {"a"}, "{2} stays"},  // no argument for it
        {"{} {x} {0", {"a"}, "{} {x} {0"},
        {"line\\n{0}", {"end"}, "line\\nend"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::formatText(c.text, c.args), c.expected) << c.text;
    // Adds a term to source 0 directly, without JSON, to try arguments of several types.
    Localization::addTerm(0, "Test/Args", {{"zh-TW", "{0} {1} {2} {3}"}});
    // A bool is written as True with a capital, a double without trailing zeros, and a char as the
    // character and not its code.
    EXPECT_EQ(Localization::format("Test/Args", 1.5, true, 'x', std::string("s")), "1.5 True x s");
}

TEST_F(LocalizationTest, PrefixEnumerationKeepsTableOrderAcrossFiles) {
    // Loads into source 0 on top of the fixture's table, with one new term and one that is already
    // there.
    ASSERT_TRUE(Localization::loadText(R"({"source": 0, "terms": {"Common/Back": {"zh-TW": "返回"},
                                          "Common/OK": {"ja": "了解"}}})",
                                       "more.json"));
    // Common/OK keeps its first place although the second file names it again, and the new
    // Common/Back goes to the end. The order is that of first definition, not alphabetical.
    EXPECT_EQ(Localization::termsWithPrefix("Common/"),
              (std::vector<std::string>{"Common/OK", "Common/Cancel", "Common/Back"}));
    // A later file replaces only the languages it gives.
    EXPECT_EQ(Localization::get("Common/OK", "ja"), "了解");
    EXPECT_EQ(Localization::get("Common/OK", "ko"), "확인");
    EXPECT_TRUE(Localization::termsWithPrefix("Nothing/").empty());
}

TEST_F(LocalizationTest, LanguageChangeRaisesTheEventAndRefusesUnknownCodes) {
    std::vector<std::string> seen;
    // The id is needed to unsubscribe. The handler refers to the local seen, and TearDown changes
    // the language after that vector is gone, so the subscription has to end within the test.
    const int id = Localization::subscribeLanguageChanged([&](const std::string& code) { seen.push_back(code); });
    EXPECT_TRUE(Localization::setCurrentLanguage("ko"));
    EXPECT_TRUE(Localization::setCurrentLanguage("ko"));  // no change, no event
    engine::Log::Capture log;
    // A refused code returns false and leaves ko in force, unlike setting the current language
    // again, which returns true.
    EXPECT_FALSE(Localization::setCurrentLanguage("en"));
    EXPECT_TRUE(log.contains("refused unknown interface language \"en\""));
    EXPECT_EQ(Localization::currentLanguage(), "ko");
    Localization::unsubscribe(id);
    // This change succeeds but comes after the unsubscribe, so seen still holds only the first ko.
    EXPECT_TRUE(Localization::setCurrentLanguage("zh"));
    EXPECT_EQ(seen, std::vector<std::string>{"ko"});
}

TEST_F(LocalizationTest, WordSourceListsItsLanguagesAndTermsInOrder) {
    ASSERT_TRUE(Localization::loadText(R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {
        "englishcontent_translate/2": {"zh-TW": "蘋果", "ja": "りんご"},
        "englishcontent_translate/1": {"zh": "香蕉"}}})",
                                       "words.json"));
    // The fixture already filled source 0, so loading source 1 makes two.
    ASSERT_EQ(Localization::sourceCount(), 2u);
    const auto& words = Localization::source(1);
    EXPECT_EQ(words.languages(), (std::vector<std::string>{"zh-TW", "zh", "ja", "ko"}));
    ASSERT_EQ(words.terms().size(), 2u);
    // Terms keep the order of the file: /2 was written before /1 and is not sorted after it.
    EXPECT_EQ(words.terms()[0].name, "englishcontent_translate/2");
    // Texts are reached by the language's index within this source, so the code goes through
    // languageIndex first. A language the term lacks gives an empty text, as ko does below.
    EXPECT_EQ(words.terms()[0].text(words.languageIndex("ja")), "りんご");
    EXPECT_EQ(words.terms()[0].text(words.languageIndex("ko")), "");
    EXPECT_EQ(words.terms()[1].text(words.languageIndex("zh")), "香蕉");
    // get() takes no source number and still finds a term of source 1.
    EXPECT_EQ(Localization::get("englishcontent_translate/2"), "蘋果");
    // An index past the last source gives an empty source.
    EXPECT_TRUE(Localization::source(7).terms().empty());
}

TEST_F(LocalizationTest, ABrokenFileIsSkippedAndTheRestLoad) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillamo-terms-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::string dir = pattern;
    engine::Files::writeAtomically(dir + "/a_good.json",
                                   R"({"source": 0, "terms": {"A/One": {"zh-TW": "一"}}})");
    engine::Files::writeAtomically(dir + "/b_broken.json",
                                   R"({"source": 0, "terms": {"B/Two": {"zh-TW": "二"}, )");
    // Valid JSON with two bad terms and one good one: the bad ones are dropped singly, and a null
    // text does not spoil C/Fine.
    engine::Files::writeAtomically(dir + "/c_bad_shapes.json",
                                   R"({"source": 0, "terms": {"C/Text": "not an object",
                                       "C/Number": {"zh-TW": 3}, "C/Fine": {"zh-TW": "好", "ja": null}}})");
    engine::Files::writeAtomically(dir + "/d_wrong_source.json", R"({"source": "one", "terms": {}})");
    engine::Files::writeAtomically(dir + "/e_not_terms.txt", "ignored");
    Localization::clear();
    engine::Log::Capture log;
    // The two are a_good and c_bad_shapes. The broken file and the one whose source is not a
    // number are skipped, and the .txt file is not counted.
    EXPECT_EQ(Localization::loadDirectory(dir), 2);
    EXPECT_TRUE(log.contains("[Localization] skipped b_broken.json: bad JSON"));
    EXPECT_TRUE(log.contains("skipped d_wrong_source.json"));
    EXPECT_TRUE(log.contains("skipped term \"C/Text\" of c_bad_shapes.json"));
    EXPECT_TRUE(log.contains("skipped term \"C/Number\" of c_bad_shapes.json"));
    EXPECT_EQ(Localization::get("A/One"), "一");
    // B/Two itself was complete before the syntax error, yet nothing of a broken file is kept.
    EXPECT_FALSE(Localization::has("B/Two"));
    EXPECT_FALSE(Localization::has("C/Text"));
    EXPECT_FALSE(Localization::has("C/Number"));
    EXPECT_EQ(Localization::get("C/Fine"), "好");
    std::filesystem::remove_all(dir);
}

}  // namespace

TEST_F(LocalizationTest, WordTranslationsAreReadOneLanguageAtATimeWhenFirstAskedFor) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillamo-assets-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::string dir = pattern;
    engine::Files::writeAtomically(dir + "/terms/ui.json", kInterface);
    for (const char* file : {"words-00.json", "words-01.json"}) {
        // Character 7 is the last digit of the file number, so words-00.json defines term 1 and
        // words-01.json term 2. The id is also appended to the texts, which shows which file a
        // text came from: りんご2 is from words-01.json.
        const std::string id = file[7] == '0' ? "1" : "2";
        engine::Files::writeAtomically(dir + "/terms/" + file,
                                       R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {
            "englishcontent_translate/)" + id + R"(": {"zh-TW": "蘋果)" + id + R"(", "zh": "苹果)" + id +
                                           R"(", "ja": "りんご)" + id + R"(", "ko": "사과)" + id + R"("}}})");
    }
    engine::AppPaths::reset();
    // The second path is the assets root, under which the terms directory was written.
    engine::AppPaths::configure(dir + "/data", dir);
    Localization::clear();
    engine::Log::Capture log;
    // One interface file and two word files: the word files count although their words are not
    // read yet.
    EXPECT_EQ(Localization::loadPackaged(), 3);
    EXPECT_EQ(Localization::get("Common/OK"), "確定");
    // Listed, not read: no word and no language of theirs is in the tables yet.
    EXPECT_TRUE(Localization::wordsWaiting("zh-TW"));
    EXPECT_EQ(Localization::source(1).terms().size(), 0u);
    // A lookup reads its language's texts of every word file, and only those.
    EXPECT_EQ(Localization::get("englishcontent_translate/2", "ja"), "りんご2");
    EXPECT_FALSE(Localization::wordsWaiting("ja"));
    EXPECT_TRUE(Localization::wordsWaiting("ko"));
    const engine::TermSource& words = Localization::source(1);
    // Only term 2 was asked for, but both word files were read for ja, so both terms are present.
    // Their ko texts are still empty.
    ASSERT_EQ(words.terms().size(), 2u);
    EXPECT_EQ(words.find("englishcontent_translate/1")->text(words.languageIndex("ko")), "");
    // Another language when it is asked for, and the first one's texts stay.
    Localization::setCurrentLanguage("ko");
    EXPECT_EQ(Localization::get("englishcontent_translate/1"), "사과1");
    EXPECT_EQ(Localization::get("englishcontent_translate/1", "ja"), "りんご1");
    // A word not yet in the tables must trigger the read before it can be reported as missing.
    EXPECT_FALSE(log.contains("missing term"));
    EXPECT_FALSE(log.contains("defines"));  // a language read later is no redefinition
    engine::AppPaths::reset();
    std::filesystem::remove_all(dir);
}
