// The word library of a learner at full size in the real quillamo program:
// all 15,000 words learnt, starred every eleventh, every orchard sown. The
// word book's tabs count and filter every orchard down to its last plot; the
// master list of a late orchard (the twelfth, then the idioms of the last)
// holds all its words by plot and from A to Z, the slider reaches the last
// group and the detail opened from a row pages the whole flattened list, the
// last word included; the search finds a word of a late orchard and its star
// joins the starred tab. The same learner resets one orchard from the map.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "app/ui/StartupPopups.h"
#include "engine/storage/Preferences.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/support/TableRows.h"

namespace {

namespace fs = std::filesystem;

struct Word {
    int id;
    std::string word;
};

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// 1,000 as the app writes counts.
std::string grouped(size_t n) {
    std::string s = std::to_string(n);
    for (int at = int(s.size()) - 3; at > 0; at -= 3) s.insert(size_t(at), ",");
    return s;
}

class WordLibraryFullLearnerEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    std::map<int, std::string> words;  // every word of the content, by id
    std::vector<int> ranks;            // the word book's order

    void SetUp() override {
        startCloud("quillamo-words-full");
        for (const auto& e : fs::directory_iterator(fs::path(testing_support::packagedAssets()) / "terms"))
            if (e.path().filename().string().rfind("words-", 0) == 0)
                fs::copy_file(e.path(), folder.assets / "terms" / e.path().filename());
        // The learner restored into a fresh user database, as a backup brings it.
        const std::string db = (folder.data / "quillamo_user.db").string();
        fs::copy_file(folder.assets / "quillamo_user.db", db, fs::copy_options::overwrite_existing);
        std::string error;
        const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
        ASSERT_TRUE(learner) << error;
        engine::Preferences::open((folder.dir / "setup.json").string());
        DataBaseScript::UserdbPath = db;
        DataBaseScript::ContentdbPath = (folder.assets / "quillamo_content.db").string();
        DataBaseScript::CreateEducationStats();
        DBManager::Reset();
        DBManager::InitDB();
        ASSERT_TRUE(DataBaseScript::RestoreData(*learner, error)) << error;
        DataBaseScript::CloseConnections();
        DBManager::Reset();
        engine::Preferences::close();
        setUserValue("hasShowStartIntro", "1");
        setUserValue("hasShowTurtleIntro", "1");
        setUserValue("newsVersion", std::to_string(StartupPopups::kNewsVersion));
        std::ofstream(folder.data / "preferences.json") << R"({"data":"{\"Currency\":{\"seed\":50}}"})";

        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open((folder.assets / "quillamo_content.db").string().c_str(), &c), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, "SELECT id, word FROM EnglishContentNew", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            words[sqlite3_column_int(st, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(c);
        std::ifstream order(folder.assets / "ids_sort_value.json");
        for (const auto& v : nlohmann::json::parse(order)) ranks.push_back(v.get<int>());
    }

    void setUserValue(const std::string& key, const std::string& value) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO User VALUES (?, ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }

    // The words of a word book tab as the user database has them, in the
    // book's order: one orchard (-1 all) and plot (-1 all).
    std::vector<int> tab(int t, int orchard = -1, int plot = -1) const {
        std::vector<int> out;
        for (const auto& r : testing_support::tableRows(folder.data / "quillamo_user.db", "LearningRecord")) {
            const int id = std::stoi(r.at("id"));
            const bool in = t == 0 ? r.at("is_toggled") == "1"
                            : t == 1 ? std::stoi(r.at("correct_answer")) < 2 * std::stoi(r.at("incorrect_answer"))
                                     : std::stoll(r.at("learn_time")) > 0;
            if (in && (orchard < 0 || id / 1000 == orchard) && (plot < 0 || (id % 1000) / 10 == plot)) out.push_back(id);
        }
        std::sort(out.begin(), out.end(), [&](int a, int b) { return ranks.at(size_t(a)) < ranks.at(size_t(b)); });
        return out;
    }

    // An orchard's words as its master list flattens them: by plot, or by
    // upper-cased first letter, each group by its words' lower case.
    std::vector<int> flattened(int orchard, bool byPlot) const {
        std::vector<Word> w;
        for (const auto& [id, text] : words)
            if (id / 1000 == orchard) w.push_back({id, text});
        auto group = [&](const Word& x) -> std::string {
            if (byPlot) {
                const int p = (x.id % 1000) / 10;
                return std::string(1, char('0' + p / 10)) + char('0' + p % 10);
            }
            return std::string(1, char(std::toupper(static_cast<unsigned char>(x.word[0]))));
        };
        std::stable_sort(w.begin(), w.end(), [&](const Word& a, const Word& b) {
            const std::string ga = group(a), gb = group(b);
            return ga != gb ? ga < gb : lower(a.word) < lower(b.word);
        });
        std::vector<int> ids;
        for (const auto& x : w) ids.push_back(x.id);
        return ids;
    }

    std::string page(size_t p, size_t n) const {
        return "expect **/worddetail/**/Text_Page text=" + grouped(p) + " / " + grouped(n) + "\n";
    }
    std::string card(int id) const { return "expect **/worddetail/**/EnglishText has=" + words.at(id) + "\n"; }
    // A one-word list has no page bar.
    static std::string onePage() { return "expect **/worddetail/**/Text_Page inactive\n"; }
    static std::string closeDetail() { return "tap **/worddetail/**/CloseButton\nwait 1\n"; }

    // A tab's count badge, and a row of it opened: the detail pages from the
    // tapped word back round to the tab's last word.
    std::string tabRowPagesToItsLast(int t, const std::vector<int>& ids) const {
        const std::string list = "**/myword/Rect_WordList/WordList_" + std::to_string(t);
        std::string s = "expect **/myword/**/Text_WordCount text=" + grouped(ids.size()) + "\n";
        s += "expect " + list + "/**/WordLilstItem/EnglishText has=" + words.at(ids.front()) + "\n";
        s += "tapon " + list + "/**/WordLilstItem/PartText " + words.at(ids.front()) + "\nwait 1.5\n";
        if (ids.size() == 1) return s + card(ids.front()) + onePage() + closeDetail();
        s += page(1, ids.size()) + card(ids.front());
        s += "tap **/worddetail/**/Button_Prev\nwait 1\n" + page(ids.size(), ids.size()) + card(ids.back());
        s += "tap **/worddetail/**/Button_Next\nwait 1\n" + page(1, ids.size()) + card(ids.front());
        s += "tap **/worddetail/**/Button_Next\nwait 1\n" + page(2, ids.size()) + card(ids[1]);
        return s + closeDetail();
    }

    // The master list of the current orchard in one order: the first word at
    // the top, the slider's far end reaching the last group, and the detail
    // from the first and the last row paging round all the orchard's words.
    std::string masterList(int orchard, bool byPlot) const {
        const auto ids = flattened(orchard, byPlot);
        const std::string k = byPlot ? "19" : "AZ";
        const std::string rows = "**/wordlist/WordList_" + k + "/**/WordLilstItem/EnglishText";
        const std::string tapRow = "tapon **/wordlist/WordList_" + k + "/**/WordLilstItem/PartText ";
        std::string s = "expect **/wordlist/WordList_" + k + " active\nexpect **/wordlist/WordList_" +
                        (byPlot ? "AZ" : "19") + " inactive\n";
        s += "expect " + rows + " has=" + words.at(ids.front()) + "\n";
        s += tapRow + words.at(ids.front()) + "\nwait 1.5\n" + page(1, ids.size()) + card(ids.front());
        s += "tap **/worddetail/**/Button_Prev\nwait 1\n" + page(ids.size(), ids.size()) + card(ids.back());
        s += closeDetail();
        // The slider shows the last group from its header; the finger takes the list to its end.
        s += "drag **/wordlist/slider_" + k + " 3000 0\nwait 1\n";
        s += "drag **/wordlist/WordList_" + k + " 0 1500\nwait 2\n";
        s += "expect " + rows + " has=" + words.at(ids.back()) + "\n";
        s += tapRow + words.at(ids.back()) + "\nwait 1.5\n" + page(ids.size(), ids.size()) + card(ids.back());
        s += "tap **/worddetail/**/Button_Next\nwait 1\n" + page(1, ids.size()) + card(ids.front());
        s += "tap **/worddetail/**/Button_Prev\nwait 1\n" + page(ids.size(), ids.size());
        s += "tap **/worddetail/**/Button_Prev\nwait 1\n" + page(ids.size() - 1, ids.size()) + card(ids[ids.size() - 2]);
        s += closeDetail();
        s += "drag **/wordlist/slider_" + k + " -3000 0\nwait 1\n";
        return s + "expect " + rows + " has=" + words.at(ids.front()) + "\n";
    }
    std::string masterLists(int orchard) const {
        std::string s = "open wordlist\nwait 2\n" + masterList(orchard, true);
        s += "tap **/wordlist/**/orderToggleAZ\nwait 1\n" + masterList(orchard, false);
        s += "tap **/wordlist/**/orderToggle\nwait 1\n" + masterList(orchard, true);
        return s + "tap **/wordlist/Close_Button\nwait 1\n";
    }

    // A word of a late orchard that no other word begins with, letters only,
    // and not starred.
    int searchable() const {
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            const auto& [id, w] = *it;
            if (id % 11 == 0 || w.size() < 5 || !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            bool alone = true;
            for (const auto& [other, o] : words)
                if (other != id && lower(o).rfind(w, 0) == 0) alone = false;
            if (alone) return id;
        }
        return -1;
    }
};

TEST_F(WordLibraryFullLearnerEndToEnd, WordBookSearchAndTheMasterListOfTheTwelfthOrchard) {
    setUserValue("startOrchardID", "12");
    const int found = searchable();
    ASSERT_GE(found, 12000);
    const std::string tapTab = "tap **/myword/Tabs/Button_MyWordType_";
    // The orchard bar slid to its end, where the late orchards' chips are.
    const std::string orchardChip = "drag **/myword/OrchardFilterGO -3000 0\nwait 1\ntap **/myword/**/FilterOchardToggle_";
    std::string s = "waitfor **/LoadingStart inactive 120\nwaitfor **/BlockGO inactive 20\nwait 1\nopen myword\nwait 2\n";
    // The starred tab whole, then narrowed to the last orchard and its last plot.
    s += tabRowPagesToItsLast(0, tab(0));
    s += orchardChip + "14\nwait 0.5\n" + tabRowPagesToItsLast(0, tab(0, 14));
    s += "tap **/myword/Switches/showPlotToggle\nwait 0.5\n";
    s += "drag **/myword/PlotFilterGO -30000 0\nwait 1\ntap **/myword/PlotFilterGO/**/FilterPlotToggle_100\nwait 0.5\n" + tabRowPagesToItsLast(0, tab(0, 14, 99));
    // Often wrong, in the twelfth orchard.
    s += tapTab + "1\nwait 1.5\n" + tabRowPagesToItsLast(1, tab(1));
    s += orchardChip + "12\nwait 0.5\n" + tabRowPagesToItsLast(1, tab(1, 12));
    // Every word learnt.
    s += tapTab + "2\nwait 2\n" + tabRowPagesToItsLast(2, tab(2));
    s += orchardChip + "13\nwait 0.5\n" + tabRowPagesToItsLast(2, tab(2, 13));
    // A word of a late orchard found and starred in the search.
    s += tapTab + "0\nwait 1.5\n";
    s += "drag **/myword/OrchardFilterGO 3000 0\nwait 1\ntap **/myword/**/OrchardFilterToggleAll\nwait 0.5\n";
    s += "expect **/myword/**/Text_WordCount text=" + grouped(tab(0).size()) + "\n";
    s += "tap **/myword/toggle_Search\nwait 1\n";
    s += "tap **/searchWindow/inputField\ntype " + words.at(found) + "\nwait 0.5\n";
    s += "expect **/searchWindow/**/WordLilstItem/EnglishText texts=" + words.at(found) + "\n";
    s += "tapon **/searchWindow/**/WordLilstItem/PartText " + words.at(found) + "\nwait 1.5\n";
    s += onePage() + card(found) + "expect **/worddetail/**/AutoPlay_Toggle inactive\n" + closeDetail();
    s += "tap **/searchWindow/**/WordLilstItem/check_Multiple_Script\nwait 0.5\n";
    s += "tap **/myword/toggle_Search\nwait 1\n";
    s += "expect **/myword/**/Text_WordCount text=" + grouped(tab(0).size() + 1) + "\n";
    s += "tap **/myword/Close_Button\nwait 1\n";
    s += masterLists(12);
    run(folder.data, "full-12", s);
    const auto starred = tab(0);
    EXPECT_EQ(starred.size(), size_t{1364 + 1});
    EXPECT_NE(std::find(starred.begin(), starred.end(), found), starred.end()) << "the star from the search is stored";
}

TEST_F(WordLibraryFullLearnerEndToEnd, TheMasterListOfTheIdiomOrchard) {
    setUserValue("startOrchardID", "14");
    run(folder.data, "full-14",
        "waitfor **/LoadingStart inactive 120\nwaitfor **/BlockGO inactive 20\nwait 1\n" + masterLists(14));
}

}  // namespace

namespace {

// Rows of `table` whose key column falls in [first, last] (the whole table by default).
size_t rowsIn(const fs::path& db, const std::string& table, const std::string& key, int64_t first = INT64_MIN,
              int64_t last = INT64_MAX) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 0;
    sqlite3_stmt* st = nullptr;
    // Table and column names come from this test, never from outside.
    sqlite3_prepare_v2(h, ("SELECT COUNT(*) FROM " + table + " WHERE " + key + " BETWEEN ? AND ?").c_str(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, first);
    sqlite3_bind_int64(st, 2, last);
    const size_t n = st && sqlite3_step(st) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(st, 0)) : 0;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

// The orchard reset at full size, through the map of the real program: the
// second orchard is emptied, every other orchard keeps all its rows.
TEST_F(WordLibraryFullLearnerEndToEnd, AResetOnTheMapEmptiesOneOrchardOfAFullLearner) {
    setUserValue("startOrchardID", "0");
    const fs::path db = folder.data / "quillamo_user.db";

    const size_t plots = rowsIn(db, "PlotDataRecord", "db_id");
    const size_t learning = rowsIn(db, "LearningRecord", "id");
    const size_t pets = rowsIn(db, "PetDataRecord", "db_id");
    const size_t plots1 = rowsIn(db, "PlotDataRecord", "db_id", 100, 199);
    const size_t words1 = rowsIn(db, "LearningRecord", "id", 1000, 1999);
    const size_t pets1 = rowsIn(db, "PetDataRecord", "db_id", 100, 199);
    ASSERT_EQ(learning, 15000u);
    ASSERT_GT(plots1, 0u) << plots << " plot rows, " << pets << " turtle rows";
    run(folder.data, "full-reset",
        "waitfor **/LoadingStart inactive 120\nwaitfor **/BlockGO inactive 20\nwait 1\n"
        "tap **/Map_Button\nwaitfor **/map/**/Item_1/Text_PlotNum active 5\nwait 1\n"
        "tap **/map/**/Item_1/ResetButton\nwaitfor **/reset/**/ResetTitle active 5\nwait 1\n"
        "tap **/reset/**/Yes_Button_Horizontal\nwaitfor **/reset/**/ResetConfirmationInputField active 5\n"
        "type Reset\ntap **/reset/**/Yes_Button_Horizontal\n"
        "waitfor **/reset/**/TitleOnlyContainer active 5\nwait 0.5\n"
        "tap **/reset/**/Single_Button\nwait 1\n"
        "expect **/map/**/Item_1/Text_PlotNum text=0\n"
        "expect **/map/**/Item_1/ResetButton_Disabled active\n");
    EXPECT_EQ(rowsIn(db, "PlotDataRecord", "db_id", 100, 199), 0u);
    EXPECT_EQ(rowsIn(db, "LearningRecord", "id", 1000, 1999), 0u);
    EXPECT_EQ(rowsIn(db, "PetDataRecord", "db_id", 100, 199), 0u);
    EXPECT_EQ(rowsIn(db, "PlotDataRecord", "db_id"), plots - plots1);
    EXPECT_EQ(rowsIn(db, "LearningRecord", "id"), learning - words1);
    EXPECT_EQ(rowsIn(db, "PetDataRecord", "db_id"), pets - pets1);
}

}  // namespace
