// Checks the committed content database, word order and word terms: what the app's
// queries take for granted about them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Without the variable the path is relative, so the tests must then be started from the directory
// that holds assets.
fs::path assetsDir() {
    const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
    return dir ? fs::path(dir) : fs::path("assets");
}

// Works byte by byte. The cast matters because tolower is undefined for a negative char, which
// bytes of UTF-8 text can be. In the default C locale only A to Z change, as with SQLite's own
// lower(), so both sides of the checks fold alike.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One read-only connection for the whole suite: the file is opened once, not per test.
class ContentDb : public ::testing::Test {
protected:
    static sqlite3* db;

    static void SetUpTestSuite() {
        const auto path = assetsDir() / "quillamo_content.db";
        ASSERT_TRUE(fs::exists(path)) << path;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Closes even after a failed open, since SQLite can hand back a handle along with the error;
    // closing a null handle does nothing.
    static void TearDownTestSuite() {
        sqlite3_close(db);
        db = nullptr;
    }

    // Rows of a query as text; a NULL cell reads as "<NULL>" so that it can be found.
    static std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        // A query that does not compile fails the test here and leaves st null, so the loop is
        // skipped and an empty result returned.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                // The text belongs to the statement and lasts only until the next step, so it is
                // copied into the row.
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "<NULL>");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    // First cell of the first row as a number. No row gives -1 and not 0, because most checks
    // expect 0 and a failed query would otherwise pass them. A NULL cell, such as min(id) of an
    // empty table, makes stoll throw, which fails the test as well.
    static long long scalar(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? -1 : std::stoll(r[0][0]);
    }
};
sqlite3* ContentDb::db = nullptr;

TEST_F(ContentDb, TablesHoldEveryIdOnceWithColumnsInOrder) {
    for (const char* table : {"EnglishContentNew", "SentenceBlank"}) {
        SCOPED_TRACE(table);
        // The four figures work together: 15000 rows with 15000 distinct ids between 0 and 14999
        // leave no room for a gap or a repeat. Later tests divide ids into plots and orchards and
        // rely on this.
        EXPECT_EQ(scalar(std::string("SELECT count(*) FROM ") + table), 15000);
        EXPECT_EQ(scalar(std::string("SELECT min(id) FROM ") + table), 0);
        EXPECT_EQ(scalar(std::string("SELECT max(id) FROM ") + table), 14999);
        EXPECT_EQ(scalar(std::string("SELECT count(DISTINCT id) FROM ") + table), 15000);
    }
    // Reads go by column position, so the order is part of the format.
    auto cols = rows("SELECT name FROM pragma_table_info('EnglishContentNew') ORDER BY cid");
    std::vector<std::string> names;
    for (auto& c : cols) names.push_back(c[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "word", "ipa_uk", "ipa_us", "kk", "pos",
                                               "sentence", "verb_status"}));
    cols = rows("SELECT name FROM pragma_table_info('MappingTable') ORDER BY cid");
    names.clear();
    for (auto& c : cols) names.push_back(c[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "mapping_id", "orchard_id"}));
}

TEST_F(ContentDb, NoNullAndEveryWordHasItsFields) {
    EXPECT_EQ(scalar("SELECT count(*) FROM EnglishContentNew WHERE word IS NULL OR ipa_uk IS NULL "
                     "OR ipa_us IS NULL OR kk IS NULL OR pos IS NULL OR sentence IS NULL "
                     "OR verb_status IS NULL"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM SentenceBlank WHERE error_text0 IS NULL OR "
                     "error_text1 IS NULL OR error_text2 IS NULL OR error_text3 IS NULL OR "
                     "error_id0 IS NULL OR error_id1 IS NULL OR error_id2 IS NULL OR error_id3 IS NULL"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM MappingTable WHERE mapping_id IS NULL OR orchard_id IS NULL"), 0);
    // verb_status is left out because it may be empty for words that are not verbs, and the
    // sentence is covered by the check of its marks below.
    EXPECT_EQ(scalar("SELECT count(*) FROM EnglishContentNew WHERE trim(word) = '' OR ipa_uk = '' "
                     "OR ipa_us = '' OR kk = '' OR pos = ''"), 0);
    // Every sentence marks the word; a verb has its forms, past and participle.
    EXPECT_EQ(scalar("SELECT count(*) FROM EnglishContentNew WHERE instr(sentence, '<') = 0 "
                     "OR instr(sentence, '>') < instr(sentence, '<')"), 0);
    // The builder's last resort, a sentence about the word itself, must not ship.
    EXPECT_EQ(scalar("SELECT count(*) FROM EnglishContentNew WHERE sentence LIKE 'We use \"<%'"), 0);
    // The match must be at position 1: "adv." also contains "v.", but at position 3, so adverbs
    // are not asked for verb forms.
    EXPECT_EQ(scalar("SELECT count(*) FROM EnglishContentNew WHERE instr(pos, 'v.') = 1 "
                     "AND instr(verb_status, '/') = 0"), 0);
}

TEST_F(ContentDb, WordsOfAPlotAreDistinct) {
    // Integer division groups ten ids to a plot: 20 to 29 make plot 2. Words are compared in lower
    // case, so two that differ only in capitals count as a repeat.
    EXPECT_EQ(scalar("SELECT count(*) FROM (SELECT id / 10 AS plot, lower(word) AS w, count(*) AS n "
                     "FROM EnglishContentNew GROUP BY plot, w HAVING n > 1)"), 0);
    // An orchard is a block of 1000 ids, 13000 to 13999 being orchard 13, so 1000 distinct words
    // mean no repeat within it. The same word may still stand in two orchards, as the mapping test
    // expects.
    for (int orchard = 0; orchard < 15; ++orchard) {
        SCOPED_TRACE(orchard);
        EXPECT_EQ(scalar("SELECT count(DISTINCT lower(word)) FROM EnglishContentNew WHERE id / 1000 = " +
                         std::to_string(orchard)), 1000);
    }
}

// Words that must be found in one orchard. split cuts at commas only, so an entry may hold spaces,
// as "turn down" does, but a space after a comma would become part of the next word.
struct Placed {
    int orchard;
    const char* words;  // comma-separated
};

// The orchard map's samples; the placement and level tests ask a subset of orchards 0-9.
const Placed kSamples[] = {
    {0, "come,guess,age,new,arm,pretty,ask,teach,bed,until,begin,write"},
    {1, "crowd,purpose,balance,reject,false,reply,forest,sample,nervous,solve,opinion,roof"},
    {2, "bitter,rank,captain,scream,concert,mature,generous,glory,sensitive,appetite,practical,panic"},
    {3, "kneel,robe,moisture,remedy,omit,tomb,vacant,shrink,neglect,interact,postpone,loyal"},
    {4, "abstract,erupt,cherish,fatal,conquer,reluctant,harmony,modest,despair,adequate,disguise,dignity"},
    {5, "mimic,speculate,detain,dissolve,rehearse,reside,deceive,retrieve,deprive,bribe,manipulate,prejudice"},
    {6, "avert,friction,ornament,vitality,ambiguous,morale,conquest,ordeal,cynical,grumble,dissent,tedious"},
    {7, "contour,predicament,culinary,commemorate,pervasive,smother,turbulent,intrinsic,transcribe,mundane,discrete,dismal"},
    {8, "eradicate,surreal,ramification,disseminate,judiciary,propensity,traction,permeate,anomaly,confiscate,relegate,erratic"},
    {9, "behemoth,pedagogy,ephemeral,primordial,microcosm,camaraderie,calamity,hapless,euphoria,pang,estranged,languish"},
    {10, "audit,itinerary,subsidiary,inventory,merger,allocate,seminar,corporate,personnel,proposal,sector,revenue"},
    {11, "sparse,wane,fluctuate,frail,ridicule,vibrant,precedent,robust,solemn,elevate,prestigious,verdict"},
    {12, "analogous,curtail,mitigate,innate,maternal,contingent,depletion,incongruity,cohesion,afflict,denote,deviation"},
    {13, "ballsy,birdbrain,diss,doomer,FOMO,friendzone,fugly,homegirl,sourpuss,turnt,wazoo,yeet"},
    {14, "turn down,head off,waste away,go belly up,speak of the devil,beat a dead horse,head in the clouds"},
};

// Each word is looked up by itself, so the rows need not be equally long.
const Placed kPlacementTest[] = {
    {0, "come,age,arm,ask,bed"}, {1, "crowd,balance,false,forest,nervous"},
    {2, "bitter,captain,concert,generous,sensitive"}, {3, "kneel,moisture,omit,vacant,neglect"},
    {4, "cherish,conquer,harmony,despair,disguise,erupt"},
    {5, "mimic,detain,rehearse,deceive,deprive,manipulate,speculate"},
    {6, "avert,ornament,ambiguous,conquest,cynical,dissent,friction"},
    {7, "culinary,pervasive,turbulent,transcribe,discrete,predicament"},
    {8, "eradicate,ramification,judiciary,traction,anomaly,relegate,surreal"},
    {9, "behemoth,ephemeral,microcosm,calamity,euphoria,estranged,pedagogy"},
};

// Cuts at each comma and keeps empty pieces. For "come,age" the first comma is at 4, giving "come"
// and start 5; no further comma sets end to 8, giving "age" and start 9, past the size, which ends
// the loop.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST_F(ContentDb, SampleAndPlacementWordsSitInTheirOrchards) {
    // A set for each word, because one spelling can stand in several orchards and any of them may
    // be the one asked for. The spelling is matched exactly, capitals included.
    std::map<std::string, std::set<int>> orchardsOf;
    for (auto& r : rows("SELECT id, word FROM EnglishContentNew"))
        orchardsOf[r[1]].insert(std::stoi(r[0]) / 1000);
    // Takes a pointer and a length, as the two tables differ in size. An unknown word gets an
    // empty set from the map and so is reported as misplaced.
    auto check = [&](const Placed* table, size_t n) {
        for (size_t i = 0; i < n; ++i)
            for (const auto& w : split(table[i].words))
                EXPECT_TRUE(orchardsOf[w].count(table[i].orchard))
                    << w << " is not in orchard " << table[i].orchard;
    };
    check(kSamples, std::size(kSamples));
    check(kPlacementTest, std::size(kPlacementTest));
}

TEST_F(ContentDb, SlangAbbreviationsSitAtTheirIds) {
    const std::pair<int, const char*> expected[] = {
        {13011, "commie"}, {13024, "froyo"}, {13030, "FOMO"}, {13031, "NSFW"}, {13042, "PC"},
        {13058, "showbiz"}, {13085, "legit"}, {13093, "hubby"}, {13100, "OJ"}, {13120, "OG"},
        {13166, "rad"}, {13170, "BO"}, {13217, "sheeple"}, {13250, "R&R"}, {13259, "undies"},
        {13272, "frenemy"}, {13296, "pecs"}, {13361, "ammo"}, {13376, "rays"}, {13400, "PJs"},
        {13424, "fab"}, {13441, "bump"}, {13520, "GOAT"}, {13529, "trad"}, {13531, "comfy"},
        {13550, "ASAP"}, {13581, "chillax"}, {13589, "tux"}, {13608, "specs"}, {13645, "glamping"},
        {13660, "BFF"}, {13687, "preggers"}, {13690, "OD"}, {13732, "fella"}, {13751, "A-hole"},
        {13791, "bodacious"}, {13863, "delish"}, {13864, "fugly"}, {13894, "glam"}, {13918, "sis"},
        {13920, "abs"}, {13940, "OP"}, {13970, "YOLO"}, {13993, "diff"}, {13994, "fave"},
        {13995, "juvie"}, {13998, "telly"},
    };
    // Keeps an entry from being dropped unnoticed: the loop below would pass just as well on a
    // shorter list.
    ASSERT_EQ(std::size(expected), 47u);
    std::map<int, std::string> word;
    for (auto& r : rows("SELECT id, word FROM EnglishContentNew WHERE id BETWEEN 13000 AND 13999"))
        word[std::stoi(r[0])] = r[1];
    // Compares capitals too, since "GOAT" and "goat" are different entries here. An id without a
    // row reads as an empty word and fails.
    for (auto [id, w] : expected) EXPECT_EQ(word[id], w) << id;
}

TEST_F(ContentDb, SentenceBlankOptionsAreWrongAndDistinct) {
    std::map<int, std::string> word;
    // The form that stands in the sentence, which may differ from the word itself, such as "ran"
    // for "run". An option has to differ from both.
    std::map<int, std::string> answer;
    for (auto& r : rows("SELECT id, word, sentence FROM EnglishContentNew")) {
        int id = std::stoi(r[0]);
        word[id] = r[1];
        // In "She <ran> home" the marks are at 4 and 8, so substr(5, 3) gives "ran". This counts
        // on both marks being present, which NoNullAndEveryWordHasItsFields checks.
        auto a = r[2].find('<'), b = r[2].find('>', a);
        answer[id] = lower(r[2].substr(a + 1, b - a - 1));
    }
    int bad = 0;
    for (auto& r : rows("SELECT * FROM SentenceBlank ORDER BY id")) {
        int id = std::stoi(r[0]);
        std::set<std::string> texts;
        for (int k = 0; k < 4; ++k) {
            // The columns are the id followed by four pairs of wrong word id and text, so option k
            // has its id at 1 + 2k and its text at 2 + 2k: option 3 reads columns 7 and 8.
            int eid = std::stoi(r[1 + 2 * k]);
            std::string text = lower(r[2 + 2 * k]);
            // The range test on eid comes before word[eid] is read, so a stray id is rejected
            // without adding an entry to the map.
            bool ok = eid != id && eid >= 0 && eid < 15000 && !text.empty() && text != answer[id] &&
                      lower(word[eid]) != lower(word[id]);
            texts.insert(text);
            // Every bad option raises the count, but only the first nine are printed, so a broken
            // table does not flood the log. The check after the loop gives the total.
            if (!ok && ++bad < 10) ADD_FAILURE() << "word " << id << " option " << k << ": " << r[2 + 2 * k];
        }
        // Four options in lower case must leave four texts in the set; fewer means two would look
        // alike to the learner. It shares the counter and its limit of printed failures.
        if (texts.size() != 4 && ++bad < 10) ADD_FAILURE() << "word " << id << " repeats an option";
    }
    EXPECT_EQ(bad, 0);
}

TEST_F(ContentDb, MappingCoversTheListOrchards) {
    EXPECT_EQ(scalar("SELECT count(*) FROM MappingTable WHERE id < 10000 OR id > 14999"), 0);
    // With no id outside 10000 to 14999, 5000 distinct ids are exactly all the words of orchards
    // 10 to 14.
    EXPECT_EQ(scalar("SELECT count(DISTINCT id) FROM MappingTable"), 5000);
    // A mapped word is the same word in a level orchard; an unmapped one names a level.
    EXPECT_EQ(scalar("SELECT count(*) FROM MappingTable m JOIN EnglishContentNew a ON a.id = m.id "
                     "JOIN EnglishContentNew b ON b.id = m.mapping_id "
                     "WHERE m.mapping_id >= 0 AND (lower(a.word) <> lower(b.word) OR b.id >= 10000)"), 0);
    // A mapping_id of -1 means the word has no twin in orchards 0 to 9; orchard_id then has to
    // name one of those ten.
    EXPECT_EQ(scalar("SELECT count(*) FROM MappingTable WHERE mapping_id = -1 AND "
                     "(orchard_id < 0 OR orchard_id > 9)"), 0);
    std::set<std::string> levelWords;
    std::map<int, std::string> listWord;
    for (auto& r : rows("SELECT id, word FROM EnglishContentNew")) {
        int id = std::stoi(r[0]);
        if (id < 10000) levelWords.insert(lower(r[1]));
        else listWord[id] = lower(r[1]);
    }
    // The reverse of the join above: -1 is allowed only if no level orchard has the spelling. If
    // the word at 13011 also stood at 250, its row would have to carry a mapping and not -1.
    for (auto& r : rows("SELECT id FROM MappingTable WHERE mapping_id = -1"))
        EXPECT_FALSE(levelWords.count(listWord[std::stoi(r[0])])) << "word " << r[0] << " has a level id";
}

TEST(ContentWordOrder, IsAPermutationWithTheGivenFirstEntries) {
    std::ifstream in(assetsDir() / "ids_sort_value.json");
    ASSERT_TRUE(in) << "ids_sort_value.json is missing";
    auto ranks = nlohmann::json::parse(in).get<std::vector<int>>();
    // Must stop the test on a wrong size, because the lines below read the first ten entries and
    // index up to 14999.
    ASSERT_EQ(ranks.size(), 15000u);
    EXPECT_EQ(std::vector<int>(ranks.begin(), ranks.begin() + 10),
              (std::vector<int>{3422, 3451, 5222, 6367, 6410, 7594, 8022, 11067, 12280, 12315}));
    // Sorts a copy and leaves the ranks as read. In a permutation of 0 to 14999 the sorted value
    // at i is i; a repeated or missing number shifts a value and fails at the first such place.
    std::vector<int> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 15000; ++i) ASSERT_EQ(sorted[i], i);
}

TEST(ContentTerms, EveryWordHasAMeaningAndAnAnswerInEveryLanguage) {
    // Sets, so that an id found twice counts once and cannot make up for one that is missing.
    std::set<int> withMeaning, withChoice;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(assetsDir() / "terms"))
        if (e.path().filename().string().rfind("words-", 0) == 0) files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    // One file per orchard, parsed side by side: the files are large for a sanitized build.
    struct Found {
        // What one task brings back. The tasks only collect, and the expectations are checked on
        // the test's own thread once each result is in.
        bool sourceOk = false;
        std::vector<int> meaning, choice;
    };
    std::vector<std::future<Found>> jobs;
    // The path is captured by value, so a task does not depend on the loop variable. The async
    // policy starts each task on its own thread; the default could put the work off until get().
    for (auto& f : files)
        jobs.push_back(std::async(std::launch::async, [f] {
            Found out;
            std::ifstream in(f);
            auto j = nlohmann::json::parse(in);
            // A file without the field reads as 0 and fails like one with another value.
            out.sourceOk = j.value("source", 0) == 1;
            for (auto& [key, langs] : j.at("terms").items()) {
                // A key is the kind, a slash and the word's id: "englishcontent_translate/42"
                // gives that kind and id 42.
                auto slash = key.find('/');
                std::string kind = key.substr(0, slash);
                int id = std::stoi(key.substr(slash + 1));
                // One absent or empty language leaves the id out altogether, which shows up as a
                // total below 15000 at the end.
                bool all = true;
                for (const char* l : {"zh-TW", "zh", "ja", "ko"})
                    all = all && langs.contains(l) && !langs[l].get<std::string>().empty();
                if (kind == "englishcontent_translate" && all) out.meaning.push_back(id);
                if (kind == "englishcontent_translate_select" && all) out.choice.push_back(id);
            }
            return out;
        }));
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Jobs were started in the order of files, so index i names the right file below. If a
        // task threw, for example on JSON that does not parse, get() throws it again here and the
        // test fails.
        Found found = jobs[i].get();
        EXPECT_TRUE(found.sourceOk) << files[i];
        withMeaning.insert(found.meaning.begin(), found.meaning.end());
        withChoice.insert(found.choice.begin(), found.choice.end());
    }
    EXPECT_EQ(withMeaning.size(), 15000u);
    EXPECT_EQ(withChoice.size(), 15000u);
}

}  // namespace
