// The word library in the real quillamo program, run with scripts on a
// prepared data folder against a quillamo-cloud on loopback: a learner with
// learned, starred and often-wrong words in two orchards. Each word book tab
// lists exactly the rows the user database gives it, with the filters; a word
// starred in the search joins the starred tab; the detail page opened from a
// row pages to the next and previous words; an error report sent from it is
// stored by quillamo-cloud. Hands-free play on the detail page speaks the
// tab's words and sentences in turn with the switches in the user table, and
// stops at the last word, on a tap, or when the back key closes the page.
#include <sqlite3.h>

#include <map>
#include <set>

#include "app/ui/StartupPopups.h"
#include "engine/audio/VoicePackWriter.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestWav.h"

namespace {

namespace fs = std::filesystem;

struct LearningRow {
    int id, toggled, correct, wrong;
    int64_t learned;
};
// Orchard 0 and orchard 1.
const std::vector<LearningRow> kRows = {
    {3, 1, 5, 1, 1},    {14, 0, 1, 2, 1},    {25, 1, 0, 0, 0},    {36, 0, 3, 2, 1}, {47, 0, 0, 0, 0},
    {1002, 1, 4, 0, 1}, {1013, 0, 0, 1, 1}, {1024, 0, 6, 1, 1}, {1035, 2, 2, 0, 1},
};
constexpr int kSearched = 60;  // "could": no learning row yet, and the only word it begins

class WordLibraryEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    std::map<int, std::string> words;  // id -> English word of the content

    void SetUp() override {
        startCloud("quillamo-words-e2e");
        // The meanings of the two orchards, for the rows and the search.
        for (const char* f : {"words-00.json", "words-01.json"})
            fs::copy_file(fs::path(testing_support::packagedAssets()) / "terms" / f, folder.assets / "terms" / f);
        sqlite3* db = nullptr;
        fs::copy_file(folder.assets / "quillamo_user.db", folder.data / "quillamo_user.db",
                      fs::copy_options::overwrite_existing);
        std::string sql = "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('hasShowTurtleIntro', '1'), "
                          "('newsVersion', '" + std::to_string(StartupPopups::kNewsVersion) + "');"
                          "INSERT INTO PlotDataRecord VALUES (0, 0, 1, 2, " + std::to_string(fulllearner::kNow + 86400) +
                          ", 0, 0, 0, 0);";
        for (const auto& r : kRows)
            sql += "INSERT INTO LearningRecord VALUES (" + std::to_string(r.id) + ", " + std::to_string(r.toggled) +
                   ", " + std::to_string(r.correct) + ", " + std::to_string(r.wrong) + ", 0, " +
                   std::to_string(r.learned ? fulllearner::kNow - 86400 : 0) + ");";
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::ofstream(folder.data / "preferences.json") << R"({"data":"{\"Currency\":{\"seed\":50}}"})";
        ASSERT_EQ(sqlite3_open((folder.assets / "quillamo_content.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, word FROM EnglishContentNew WHERE id < 2000", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            words[sqlite3_column_int(st, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        std::ifstream order(folder.assets / "ids_sort_value.json");
        for (const auto& v : nlohmann::json::parse(order)) ranks.push_back(v.get<int>());
    }
    std::vector<int> ranks;
    // The word book's order.
    std::vector<int> sorted(std::vector<int> ids) const {
        std::sort(ids.begin(), ids.end(), [&](int a, int b) { return ranks.at(size_t(a)) < ranks.at(size_t(b)); });
        return ids;
    }
    std::string cardsShow(int a, int b) const {
        return "expect **/worddetail/**/EnglishText texts=" + words.at(a) + "|" + words.at(b) + "\n";
    }

    // The words of a tab as the user database has them: the learning rows
    // that pass the tab's test, in one orchard (-1 all) and plot (-1 all).
    std::vector<int> tab(int t, int orchard = -1, int plot = -1) const {
        std::vector<int> out;
        for (const auto& r : learningRows()) {
            const int id = std::stoi(r.at("id"));
            const bool in = t == 0 ? r.at("is_toggled") == "1"
                            : t == 1 ? std::stoi(r.at("correct_answer")) < 2 * std::stoi(r.at("incorrect_answer"))
                                     : std::stoll(r.at("learn_time")) > 0;
            if (in && (orchard < 0 || id / 1000 == orchard) && (plot < 0 || (id % 1000) / 10 == plot)) out.push_back(id);
        }
        return out;
    }
    std::vector<std::map<std::string, std::string>> learningRows() const {
        return testing_support::tableRows(folder.data / "quillamo_user.db", "LearningRecord");
    }
    // "expect" of the rows in sight of a tab's list.
    std::string listed(int t, const std::vector<int>& ids) const {
        std::string texts;
        for (int id : ids) texts += (texts.empty() ? "" : "|") + words.at(id);
        return "expect **/myword/Rect_WordList/WordList_" + std::to_string(t) +
               "/**/WordLilstItem/EnglishText texts=" + texts + "\n" +
               "expect **/myword/**/Text_WordCount text=" + std::to_string(ids.size()) + "\n";
    }
};

TEST_F(WordLibraryEndToEnd, TabsSearchDetailAndAReportStoredByTheCloud) {
    const std::string ready = "waitfor **/LoadingStart inactive 60\nwaitfor **/BlockGO inactive 10\nwait 1\n";
    const std::string tapTab = "tap **/myword/Tabs/Button_MyWordType_";
    std::string s = ready + "open myword\nwait 1.5\n";
    // Each tab whole, then narrowed.
    s += listed(0, tab(0));
    s += "tap **/myword/**/FilterOchardToggle_1\nwait 0.5\n" + listed(0, tab(0, 1));
    s += tapTab + "1\nwait 1\n" + listed(1, tab(1));
    s += "tap **/myword/**/FilterOchardToggle_0\nwait 0.5\n" + listed(1, tab(1, 0));
    s += "tap **/myword/Switches/showPlotToggle\nwait 0.5\n";
    s += "tap **/myword/PlotFilterGO/**/FilterPlotToggle_4\nwait 0.5\n" + listed(1, tab(1, 0, 3));
    s += tapTab + "2\nwait 1\n" + listed(2, tab(2));
    s += "tap **/myword/**/FilterOchardToggle_0\nwait 0.5\n" + listed(2, tab(2, 0));
    s += "tap **/myword/**/OrchardFilterToggleAll\nwait 0.5\n" + listed(2, tab(2));
    // Back to the often-wrong tab: its orchard and plot are kept.
    s += tapTab + "1\nwait 1\n" + listed(1, tab(1, 0, 3));
    // A word starred in the search.
    s += tapTab + "0\nwait 1\n" + listed(0, tab(0, 1)) + "tap **/myword/**/OrchardFilterToggleAll\nwait 0.5\n";
    s += "tap **/myword/toggle_Search\nwait 1\n";
    s += "tap **/searchWindow/inputField\ntype " + words.at(kSearched) + "\nwait 0.5\n";
    s += "expect **/searchWindow/**/WordLilstItem/EnglishText text=" + words.at(kSearched) + "\n";
    s += "tap **/searchWindow/**/WordLilstItem/check_Multiple_Script\nwait 0.5\n";
    s += "tap **/myword/toggle_Search\nwait 1\n";
    std::vector<int> starred = tab(0);
    starred.push_back(kSearched);
    s += listed(0, starred);
    // The detail from the first row of the learned tab pages round the tab.
    const std::vector<int> learned = sorted(tab(2));
    const std::string n = " / " + std::to_string(learned.size());
    s += tapTab + "2\nwait 1\n";
    s += "tap **/myword/Rect_WordList/WordList_2/**/WordLilstItem/PartText\nwait 1.5\n";
    s += "expect **/worddetail/**/Text_Page text=1" + n + "\n";
    s += "tap **/worddetail/**/Button_Next\nwait 1\n";
    s += "expect **/worddetail/**/Text_Page text=2" + n + "\n" + cardsShow(learned[0], learned[1]);
    s += "tap **/worddetail/**/Button_Prev\nwait 1\n";
    s += "expect **/worddetail/**/Text_Page text=1" + n + "\n";
    s += "tap **/worddetail/**/Button_Prev\nwait 1\n";
    s += "expect **/worddetail/**/Text_Page text=" + std::to_string(learned.size()) + n + "\n" +
         cardsShow(learned[0], learned.back());
    s += "tap **/worddetail/**/Button_Next\nwait 1\n";
    s += "expect **/worddetail/**/Text_Page text=1" + n + "\n";
    s += "tap **/worddetail/**/reportButton1\nwait 0.5\n";
    s += "tap **/worddetail/**/RealReportToggle_0\nwait 0.8\n";
    s += "tap **/worddetail/**/AdvancedInputField_description\ntype wrong \"meaning\" <b>\nwait 0.3\n";
    s += "tap **/worddetail/**/Button_SureToReportSend\nwait 0.5\n";
    s += "expect **/worddetail/**/reportSignText active\n";
    s += "wait 3\n";
    run(folder.data, "library", s);

    // The star from the search is in the user database.
    EXPECT_EQ(tab(0), (std::vector<int>{3, 25, kSearched, 1002}));
    const auto reports = testing_support::tableRows(folder.dir / "cloud" / "cloud.db", "sheet_word_error");
    ASSERT_EQ(reports.size(), 1u) << logTail("library");
    const auto& r = reports[0];
    const int id = std::stoi(r.at("dbidnew"));
    EXPECT_EQ(id, learned[0]) << "the word on screen";
    EXPECT_EQ(r.at("word"), words.at(id));
    EXPECT_EQ(r.at("plot"), std::to_string((id % 1000) / 10 + 1));
    EXPECT_EQ(r.at("category"), "中文定義");
    EXPECT_EQ(r.at("description"), "wrong \"meaning\" <b>");
    EXPECT_EQ(r.at("language"), "zh-TW");
    EXPECT_EQ(r.at("dbid").rfind("v.", 0), 0u);
    EXPECT_FALSE(r.at("uuid").empty());
    // Nothing of the report went into the log.
    std::ifstream in(folder.data / "quillamo.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find("\"meaning\""), std::string::npos);
}

// The English word twice on each card, nothing else, no loop: the learned
// tab's words in the page's order, each twice before the next starts, then
// a stop on the last page. Started again, a tap on the page ends it and the
// music comes back.
TEST_F(WordLibraryEndToEnd, HandsFreePlaySpeaksTheTabInTurnAndStopsOnATap) {
    engine::VoicePackWriter pack;
    const auto clip = testing_support::wav(0.3);
    for (const auto& [id, word] : words) pack.add(std::to_string(id), clip);
    pack.writeFile((folder.assets / "word_us_android").string());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    std::string sql;
    for (const char* k : {"playLoc", "playEnSentence", "playLocSentence", "playEnSlow", "playLocFirst", "playAllTwice",
                          "playIntervalLong", "playLoop"})
        sql += std::string("INSERT INTO User VALUES ('") + k + "', '0');";
    sql += "INSERT INTO User VALUES ('playEn', '1'), ('playEnTwice', '1');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::vector<int> learned = sorted(tab(2));
    const std::string n = " / " + std::to_string(learned.size());
    auto sound = [](int id, const std::string& what) { return "expect sound " + std::to_string(id) + " " + what + "\n"; };
    std::string s = "waitfor **/LoadingStart inactive 60\nwaitfor **/BlockGO inactive 10\nwait 1\nopen myword\nwait 1.5\n";
    s += "tap **/myword/Tabs/Button_MyWordType_2\nwait 1\n";
    s += "tap **/myword/Rect_WordList/WordList_2/**/WordLilstItem/PartText\nwait 1.5\n";
    s += sound(learned[0], "played 1");  // the page says its first word as it opens
    s += "expect **/worddetail/**/AutoPlay_Toggle active\nexpect **/worddetail/**/AutoPlay_Setting active\n";
    s += "tap **/worddetail/**/AutoPlay_Toggle\nwait 0.1\n";
    s += "expect **/worddetail/**/ExitPlayBG active\nexpect **/worddetail/**/Button_Next inactive\n";
    s += "expect **/worddetail/**/Peek_Btn inactive\nexpect **/worddetail/**/CloseButton inactive\n";
    // A card: the word, a pause, the word again, then the page turns.
    s += "wait 1.4\n";
    for (size_t i = 0; i < learned.size(); ++i) {
        if (i > 0) s += "wait 2.6\n";
        s += sound(learned[i], "played 2");
        if (i + 1 < learned.size()) s += sound(learned[i + 1], "silent");
    }
    s += "wait 1\nexpect **/worddetail/**/ExitPlayBG inactive\nexpect **/worddetail/**/Button_Next active\n";
    s += "expect **/worddetail/**/Text_Page text=" + std::to_string(learned.size()) + n + "\n";
    s += sound(learned[0], "silent");
    // Again, and stopped by a tap on the page mid-word.
    s += "tap **/worddetail/**/AutoPlay_Toggle\nwait 0.1\n" + sound(learned.back(), "played 1");
    s += "tap **/worddetail/**/ExitPlayBG\nwait 1\nexpect **/worddetail/**/ExitPlayBG inactive\n";
    s += "expect **/worddetail/**/CloseButton active\nexpect sound bgm00 played\n";
    s += "wait 3\n" + sound(learned.back(), "silent") + sound(learned[0], "silent");
    run(folder.data, "autoplay", s);
}

}  // namespace

// The word and both sentences on each card, with the sentence packs of the
// two orchards installed in both voices: each card plays its word, its
// English sentence and the sentence's translation, told apart by the length
// of their clips. The toggle shows its stop sign and the exit cover spans
// the screen while it runs; the back key closes the page mid-card, and the
// closing stops it.
TEST_F(WordLibraryEndToEnd, HandsFreePlaySpeaksTheSentencesAndStopsWhenThePageCloses) {
    constexpr double kWord = 0.3, kSentence = 0.4, kTranslation = 1.2;
    auto writePack = [&](const fs::path& file, double seconds) {
        engine::VoicePackWriter pack;
        const auto clip = testing_support::wav(seconds);
        for (const auto& [id, word] : words) pack.add(std::to_string(id), clip);
        pack.writeFile(file.string());
    };
    writePack(folder.assets / "word_us_android", kWord);
    for (int orchard : {0, 1}) {
        writePack(folder.data / ("sentence_" + std::to_string(orchard) + "_us"), kSentence);
        writePack(folder.data / ("sentence_" + std::to_string(orchard) + "_cn"), kTranslation);
    }
    // The voice-pack record: both orchards' sentences in the Chinese and the US voice.
    std::vector<int> installed(16, 0);
    installed[0] = installed[1] = 28;
    const nlohmann::json record = {{"version_cn", installed}, {"version_us", installed}};
    std::ofstream(folder.data / "preferences.json")
        << nlohmann::json{{"data", R"({"Currency":{"seed":50}})"}, {"SSS_DATA_NEW", record.dump()}}.dump();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    std::string sql;
    for (const char* k : {"playLoc", "playEnSlow", "playLocFirst", "playEnTwice", "playAllTwice", "playIntervalLong",
                          "playLoop"})
        sql += std::string("INSERT INTO User VALUES ('") + k + "', '0');";
    sql += "INSERT INTO User VALUES ('playEn', '1'), ('playEnSentence', '1'), ('playLocSentence', '1');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::vector<int> learned = sorted(tab(2));
    ASSERT_GE(learned.size(), 3u);
    auto sound = [](int id, const std::string& what) { return "expect sound " + std::to_string(id) + " " + what + "\n"; };
    auto wait = [](double s) { return "wait " + std::to_string(s) + "\n"; };
    std::string s = "waitfor **/LoadingStart inactive 60\nwaitfor **/BlockGO inactive 10\nwait 1\nopen myword\nwait 1.5\n";
    s += "tap **/myword/Tabs/Button_MyWordType_2\nwait 1\n";
    // The page says its first word once, a quarter of a second after it opens.
    s += "tap **/myword/Rect_WordList/WordList_2/**/WordLilstItem/PartText\n" + wait(0.15) + sound(learned[0], "silent");
    s += wait(0.2) + sound(learned[0], "played 1") + wait(1.5) + sound(learned[0], "silent");
    s += "expect **/worddetail/**/AutoPlay_Toggle/Stop inactive\n";
    s += "tap **/worddetail/**/AutoPlay_Toggle\n";
    s += "expect **/worddetail/ExitPlayBG active\nexpect **/worddetail/**/AutoPlay_Toggle/Stop active\n";
    // The first card: the word, 0.75 s, the sentence, 0.5 s, its translation.
    // Each sound is looked for in a window of 0.15 s either side of when it
    // is due (each await may end a frame late); the clips' lengths tell the
    // two sentences apart: in the other order nothing would start in the last window.
    const int first = learned[0];
    const double sentenceAt = kWord + 0.75, translationAt = sentenceAt + kSentence + 0.5;
    s += wait(0.1) + sound(first, "played 1");
    s += wait(sentenceAt - 0.15 - 0.1) + sound(first, "silent");
    s += wait(0.3) + sound(first, "played 1");
    s += wait(translationAt - 0.15 - (sentenceAt + 0.15)) + sound(first, "silent");
    s += wait(0.3) + sound(first, "played 1");
    // 0.5 s after the card, the page turns; 1 s later the next card plays all three.
    const std::string n = " / " + std::to_string(learned.size());
    s += "waitfor **/worddetail/**/Text_Page text=2" + n + " 3\n" + sound(first, "silent") + sound(learned[1], "silent");
    s += wait(4.3) + sound(learned[1], "played 3") + sound(learned[2], "silent");
    // The back key during the third card's word closes the page; nothing
    // plays after it and the music is back.
    s += "waitfor **/worddetail/**/Text_Page text=3" + n + " 3\n" + wait(1.0) + sound(learned[2], "played 1");
    s += "key back\n" + wait(1.5);
    s += "expect **/myword/Rect_WordList/WordList_2 active\nexpect sound bgm00 played\n";
    s += wait(4) + sound(learned[2], "silent") + sound(learned[3 % learned.size()], "silent");
    run(folder.data, "sentences", s);
    EXPECT_EQ(folder.storedUserValue("playEnSentence"), "1");
}
