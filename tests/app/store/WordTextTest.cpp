/*
 * Checks the texts that Data_EnglishContent derives from one word's stored fields: the spelling
 * mask, the blanked sentence, the bold part of a meaning, the verb forms line and a few small
 * values. No store is needed, as each test builds its words directly. Several results also depend
 * on static settings in GameManager and on terms added to Localization, so a test sets these
 * before it reads a value.
 */
#include <gtest/gtest.h>

#include "app/core/Data_EnglishContent.h"
#include "app/core/GameManager.h"
#include "engine/locale/Localization.h"

namespace {

// The id matters as much as the text, because masking treats ids from 14000 on as idioms and looks
// up localized terms by id.
Data_EnglishContent word(int id, const std::string& w) { return Data_EnglishContent(id, w); }

TEST(WordText, SpellingMask) {
    struct Case {
        int id;
        const char* word;
        const char* mask;
    };
    // Only the first letter of the whole text stays, not one per word, and a lone letter is masked
    // too. Punctuation and spaces remain, while a bracketed note is cut off. Each character gives
    // one underscore, so the two-byte "é" in "café" counts once.
    const Case cases[] = {
        {1, "ice-cream", "i__-_____"},
        {14001, "pull sb's leg", "p___ sb's ___"},
        {14002, "make up one's mind", "m___ __ one's ____"},
        {14003, "do sth by oneself", "d_ sth __ oneself"},
        {13001, "pull sb's leg", "p___ __'_ ___"},  // only idioms keep the placeholders
        {2, "a", "_"},
        {3, "", ""},
        {4, "Mr. & Mrs.", "M_. & ___."},
        {5, "rock 'n' roll (music)", "r___ '_' ____"},
        {6, "café", "c___"},
        {7, "naïve-ish", "n____-___"},
    };
    for (const Case& c : cases) EXPECT_EQ(word(c.id, c.word).word_spelling_processed(), c.mask) << c.word;
}

TEST(WordText, SentenceBlanks) {
    struct Case {
        const char* sentence;
        const char* answer;
        const char* blanked;
        int words;
    };
    const char* blank = "<color=#67D5DE>______</color>";
    const std::string b(blank);
    // Different marked words are joined with " … ", and an exact repeat is listed once: "Run" and
    // "run" both appear, "go" only once. A stray ">" vanishes but leaves both spaces around it. An
    // unclosed "<" drops the text after it, yet the word count stays 2.
    const Case cases[] = {
        {"No marks here.", "", "No marks here.", 3},
        {"I <ran> home.", "ran", "I ______ home.", 3},
        {"<Run>, <run>!", "Run … run", "______, ______!", 2},
        {"<go> and <go> again", "go", "______ and ______ again", 4},
        {"A > B", "", "A  B", 3},
        {"Open <end", "", "Open ", 2},
        {"她 <喜歡> 貓。", "喜歡", "她 ______ 貓。", 3},
    };
    for (const Case& c : cases) {
        Data_EnglishContent w(1, "x", "", "", "", "", c.sentence, "");
        std::array<std::string, 2> vals{"", ""};
        EXPECT_EQ(w.ProcessSentenceBlank(vals), c.words) << c.sentence;
        EXPECT_EQ(vals[0], c.answer) << c.sentence;
        std::string expected = c.blanked;
        // The replacement itself contains six underscores. The search therefore resumes behind the
        // inserted tag; starting again at p would find the same blank forever.
        for (size_t p = expected.find("______"); p != std::string::npos; p = expected.find("______", p + b.size()))
            expected.replace(p, 6, b);
        EXPECT_EQ(vals[1], expected) << c.sentence;
    }
}

TEST(WordText, BoldPartOfAMeaning) {
    struct Case {
        const char* code;
        const char* definition;
        const char* choice;
        const char* bold;
    };
    // Chinese bolds up to the first half-width comma outside brackets, unless two bars mark the
    // part. Japanese and Korean bold the chosen text with the brackets that touch it, and change
    // nothing when the choice is empty or not found.
    const Case cases[] = {
        {"zh-TW", "蘋果；蘋果樹", "", "<b>蘋果；蘋果樹</b>"},  // full-width marks do not end it
        {"zh", "apple, tree", "", "<b>apple</b>, tree"},
        {"zh-TW", "(a, b) 跑, 走", "", "<b>(a, b) 跑</b>, 走"},
        {"zh-TW", "跑|快|步", "", "跑<b>快</b>步"},
        {"zh-TW", "only|one bar, x", "", "<b>only|one bar</b>, x"},
        {"ja", "（植物）りんご、果物", "りんご", "<b>（植物）りんご</b>、果物"},
        {"ja", "りんご（赤い）の木", "りんご", "<b>りんご（赤い）</b>の木"},
        {"ja", "りんご （赤い）(x)の木", "りんご", "<b>りんご （赤い）(x)</b>の木"},
        {"ko", "사과 나무", "배", "사과 나무"},
        {"ko", "사과", "", "사과"},
        {"en", "apple, tree", "", "apple, tree"},
    };
    for (const Case& c : cases) {
        // The choice is looked up by word id, so each case overwrites the term of word 1 before
        // asking for the result.
        engine::Localization::addTerm(1, "englishcontent_translate_select/1", {{"ja", c.choice}, {"ko", c.choice}});
        GameManager::languageCode = c.code;
        engine::Localization::setCurrentLanguage(std::string(c.code) == "en" ? "zh-TW" : c.code);
        EXPECT_EQ(word(1, "apple").ProcessDefinitionBold(c.definition), c.bold) << c.code << " " << c.definition;
    }
    GameManager::languageCode.clear();
    // A start index past the end of the two-character text gives -1.
    EXPECT_EQ(Data_EnglishContent::FindBoldEnd(U"ab", 3), -1);
}

TEST(WordText, VerbFormsLine) {
    engine::Localization::setCurrentLanguage("zh-TW");
    engine::Localization::addTerm(0, "Word/String_VerbStatus", {{"zh-TW", "過去式 {0}｜過去分詞 {1}"}});
    // Only the first line counts. It is split at the slash, and the part from 或 on is shown in
    // grey with its trailing space kept. This term, not the constructor's last argument, supplies
    // the forms.
    engine::Localization::addTerm(1, "englishcontent_verbstatus/5", {{"zh-TW", " went / gone 或 been \nsecond"}});
    engine::Localization::addTerm(1, "englishcontent_verbstatus/6", {{"zh-TW", "   "}});
    Data_EnglishContent go(5, "go", "", "", "", "v.", "", "went/gone\nx");
    EXPECT_EQ(go.verb_status_text(), "過去式 went｜過去分詞 gone <color=#BBBBBB>或 been </color>");
    EXPECT_EQ(Data_EnglishContent(6, "x").verb_status_text(), "");
    EXPECT_EQ(Data_EnglishContent(7, "x").verb_status_text(), "");
}

TEST(WordText, DerivedValues) {
    Data_EnglishContent w(1234, "apple (fruit)", "uk", "us", "kk", " n. \nv.", "I <eat> it", "");
    EXPECT_EQ(w.orchard_id(), 1);
    EXPECT_EQ(w.plot_id(), 23);
    EXPECT_EQ(w.word_processed(), "apple");
    EXPECT_EQ(w.one_pos(), "n.");
    EXPECT_TRUE(w.ContainsPos("v."));
    EXPECT_FALSE(w.ContainsPos("adj."));
    EXPECT_EQ(w.sentence_bold(), "I <b><color=#000000aa>eat</color></b> it");
    struct Accent {
        int pronounce, phonetic;
        const char* shown;
    };
    // The pronounce setting wins: with both set the result is "uk". The phonetic setting only
    // chooses between "kk" and "us" when pronounce is 0.
    for (const Accent& a : {Accent{1, 1, "uk"}, Accent{0, 1, "kk"}, Accent{0, 0, "us"}}) {
        GameManager::pronounce = a.pronounce;
        GameManager::phonetic = a.phonetic;
        EXPECT_EQ(w.phonetic(), a.shown);
    }
    GameManager::pronounce = GameManager::phonetic = 0;
    // One wrong answer out of two counts as often wrong; one out of three does not.
    w.incorrect_answer = 1;
    w.correct_answer = 1;
    EXPECT_TRUE(w.is_often_wrong());
    w.correct_answer = 2;
    EXPECT_FALSE(w.is_often_wrong());
}

}  // namespace
