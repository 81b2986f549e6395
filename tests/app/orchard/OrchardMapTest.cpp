// The orchard map: what each entry says of its orchard, how the sample
// words split into columns, and the counts it reads from the stored plot
// rows, checked over a learner with every orchard sown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../store/StoreFixture.h"
#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardMapRules.h"
#include "app/orchard/WindowMapScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Localization;

// Reads the term files from the folder in QUILLAMO_ASSETS_DIR, or from "assets" under the working
// directory when it is unset. A failed ASSERT here returns from this helper only, so the calling
// test goes on with its terms absent and fails again further down.
void loadTerms() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string dir = std::string(a ? a : "assets") + "/terms/";
    ASSERT_TRUE(Localization::loadFile(dir + "orchard_map.json"));
    ASSERT_TRUE(Localization::loadFile(dir + "object_in_scene.json"));
}

// Counts line ends. A column ends each word with a space and a newline, so this is also its number
// of words.
size_t lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(OrchardMapRules, EntriesInListOrderWithTagsAndRanges) {
    loadTerms();
    // The language is shared by the whole process, so a test that compares translated text sets
    // its own first.
    Localization::setCurrentLanguage("zh-TW");
    // Fifteen distinct values with a lowest of 0 and a highest of 14 can only be 0 to 14, so no
    // orchard is left out of the list.
    const std::set<int> all(OrchardMapRules::kListOrder.begin(), OrchardMapRules::kListOrder.end());
    EXPECT_EQ(all.size(), 15u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), 14);
    const struct {
        int orchard;
        const char *stage, *level, *range;
    } cases[] = {
        {0, "國中小", "A1", "1-1,000 單字"},        {1, "國中小", "A2", "1,001-2,000 單字"},
        {2, "高中", "B1", "2,001-3,000 單字"},       {6, "高中", "C1", "6,001-7,000 單字"},
        {7, "進階", "C2", "7,001-8,000 單字"},       {9, "進階", "C2", "9,001-10,000 單字"},
        {10, "", "", "1,000 個高頻單字"},           {12, "", "", "1,000 個高頻單字"},
        {13, "", "", "1,000 個流行語"},             {14, "", "", "1,000 個片語"},
    };
    for (const auto& c : cases) {
        const std::string stage = OrchardMapRules::stageTerm(c.orchard);
        // stageTerm gives a term key, not text. Orchards from 10 up have no stage, and their empty
        // key is compared as it is instead of being looked up.
        EXPECT_EQ(stage.empty() ? "" : Localization::get(stage), c.stage) << c.orchard;
        EXPECT_EQ(OrchardMapRules::levelTag(c.orchard), c.level) << c.orchard;
        EXPECT_EQ(OrchardMapRules::wordRange(c.orchard), c.range) << c.orchard;
    }
    // Outside input never reaches past the tables.
    for (int bad : {-1, 15, 1000}) {
        // 15 is the first index past the last orchard, and -1 the last one before the first.
        EXPECT_EQ(OrchardMapRules::wordRange(bad), "");
        EXPECT_TRUE(OrchardMapRules::sampleWords(bad).empty());
        EXPECT_EQ(OrchardMapRules::levelTag(bad), "");
    }
}

TEST(OrchardMapRules, ExamOrchardsAreNamedByTheKindOfTestInEveryLanguage) {
    loadTerms();
    for (const char* code : {"zh-TW", "zh", "ja", "ko"}) {
        Localization::setCurrentLanguage(code);
        // A fresh set for each language: two exams sharing a title would leave fewer than three
        // names in it.
        std::set<std::string> names;
        for (int o = 10; o <= 12; ++o) {
            const std::string name = OrchardMapRules::title(o);
            EXPECT_FALSE(name.empty()) << code;
            names.insert(name);
            for (const char* brand : {"TOEIC", "TOEFL", "IELTS", "多益", "托福", "雅思", "托业", "토익", "토플"})
                EXPECT_EQ(name.find(brand), std::string::npos) << code << " " << name;
        }
        EXPECT_EQ(names.size(), 3u) << code;
    }
}

TEST(OrchardMapRules, SampleWordsReadAcrossInPairsAndIdiomsDownTheRight) {
    for (int o = 0; o < 15; ++o) {
        const auto words = OrchardMapRules::sampleWords(o);
        const auto c = OrchardMapRules::sampleColumns(o);
        if (o == 14) {
            EXPECT_EQ(words.size(), 7u);
            EXPECT_EQ(c.left, "");
            EXPECT_EQ(lines(c.right), 7u);
            // The phrase with its space and newline is 20 characters, so finding it at size minus
            // 20 means it is the last idiom.
            EXPECT_EQ(c.right.rfind("head in the clouds \n", std::string::npos), c.right.size() - 20);
            continue;
        }
        ASSERT_EQ(words.size(), 12u) << o;
        EXPECT_EQ(lines(c.left), 6u) << o;
        EXPECT_EQ(lines(c.right), 6u) << o;
        // The 2 added to the word's length covers the space and newline after it. Word 0 opens the
        // left column and word 1 the right, which shows that the list is dealt out across and not
        // cut in half.
        EXPECT_EQ(c.left.substr(0, words[0].size() + 2), words[0] + " \n") << o;
        EXPECT_EQ(c.right.substr(0, words[1].size() + 2), words[1] + " \n") << o;
    }
    // The right column in full: the words at odd places, 1, 3, 5 and so on to 11.
    EXPECT_EQ(OrchardMapRules::sampleColumns(0).right, "guess \nnew \npretty \nteach \nuntil \nwrite \n");
}

// Each scale is the running total of the counts over 100 plots, held to at most 1. Counts 10, 20,
// 30 give 0.1, 0.3, 0.6, while 90, 90, 90 would run to 1.8 and 2.7 and stop at 1.
TEST(OrchardMapRules, BarsOverlapFromTheLeftAndStayInside) {
    const struct {
        std::array<int, 3> counts;
        std::array<float, 3> scales;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {0.1f, 0.3f, 0.6f}},
        {{100, 0, 0}, {1, 1, 1}},
        {{0, 0, 100}, {0, 0, 1}},
        {{90, 90, 90}, {0.9f, 1, 1}},  // more rows than plots: a damaged table
    };
    for (const auto& c : cases) {
        const auto s = OrchardMapRules::barScales(c.counts);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s[i], c.scales[i]) << c.counts[0] << "," << c.counts[1];
    }
}

// Every orchard fully sown, in a pattern that differs per orchard, plus the
// green plots whose deadline is this very second (dry) and an orchard of only
// unsown rows.
class OrchardMapWindowTest : public store_test::StoreTest {};

TEST_F(OrchardMapWindowTest, EveryEntryShowsItsStoredCountsForAFullLearner) {
    loadTerms();
    Localization::setCurrentLanguage("zh-TW");
    const int64_t now = static_cast<int64_t>(clock->unixSecondsPrecise());
    std::array<std::array<int, 3>, 15> expected{};
    std::string sql = "INSERT INTO PlotDataRecord VALUES ";
    bool first = true;
    for (int o = 0; o < 15; ++o)
        for (int p = 0; p < 100; ++p) {
            // The multiplier changes the mix from orchard to orchard. Orchard 1 alternates status
            // 1 and 3; of its 50 plots with status 1, the 17 whose number divides by 3 are due
            // now, so it expects 50, 33 and 17. Orchard 3 has status 3 throughout.
            int status = (p * (o + 1) + o) % 4;
            if (o == 11) status = 0;  // sown nothing yet, but rows exist
            int64_t water = now + 3600;
            if (status == 1 && p % 3 == 0) water = now;  // due this second
            if (status == 2) water = now - 60;
            if (status == 3) ++expected[o][0];
            // A deadline equal to now already counts as dry, so such a green plot joins status 2
            // in the last slot. Status 0 adds to no slot.
            if (status == 1) ++expected[o][water > now ? 1 : 2];
            if (status == 2) ++expected[o][2];
            // The row id is orchard times 100 plus plot, so plot 5 of orchard 2 is 205 and no two
            // orchards share an id.
            sql += std::string(first ? "" : ",") + "(" + std::to_string(o * 100 + p) + "," + std::to_string(p) + "," +
                   std::to_string(status) + ",1," + std::to_string(water) + ",0,0,0,0)";
            first = false;
        }
    exec(sql);
    // The current orchard is static. It is set before the window is built, and put back to -1 at
    // the end so that later tests don't inherit it.
    Data_Plot::orchard_id = 13;
    engine::Node* parent = engine::Node::create("Windows");
    engine::Node* window = WindowMapScript::build(parent);
    auto* map = window->getComponent<WindowMapScript>();
    ASSERT_NE(map, nullptr);
    // The test steps no frames, so it calls Reset itself before reading the entries.
    map->Reset();
    ASSERT_EQ(map->entries.size(), 15u);
    for (const auto& e : map->entries) {
        // Entries stand in list order, so the expected counts are found by the entry's own orchard
        // number, not by its position.
        const auto& c = expected[static_cast<size_t>(e.orchard)];
        EXPECT_EQ(map->plotStatusDict[e.orchard], c) << e.orchard;
        EXPECT_EQ(e.plotNum->text, std::to_string(c[0] + c[1] + c[2])) << e.orchard;
        const auto scales = OrchardMapRules::barScales(c);
        // A bar with nothing to show is switched off, and a full one is 560 wide. Orchard 1's
        // scales of 0.5, 0.83 and 1 give widths of 280, 464.8 and 560.
        for (size_t b = 0; b < 3; ++b) {
            EXPECT_EQ(e.bars[b]->activeSelf(), scales[b] > 0) << e.orchard;
            EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(e.bars[b])->sizeDelta.x, 560 * scales[b]) << e.orchard;
        }
        // The current orchard has its sign in place of Go.
        EXPECT_EQ(e.go->node()->activeSelf(), e.orchard != 13) << e.orchard;
        EXPECT_EQ(e.here->activeSelf(), e.orchard == 13) << e.orchard;
        // Only orchards 0 to 9 have a stage and level, so the later ones hide this tag.
        EXPECT_EQ(e.tag1->activeSelf(), e.orchard < 10) << e.orchard;
    }
    EXPECT_EQ(map->entries[12].title->text, Localization::get("Common/Exam_Business"));
    EXPECT_EQ(map->entries[13].plotNum->text, "0");  // orchard 11: unsown rows only
    // Destroying the parent takes the window down with it.
    engine::Node::destroyImmediate(parent);
    Data_Plot::orchard_id = -1;
}

// Each lookup names its language, so the result doesn't depend on the one an earlier test left
// current.
TEST(OrchardMapTerms, EveryShownTextInFourLanguages) {
    loadTerms();
    for (const char* term : {"OrchardMap/Go", "OrchardMap/Here", "OrchardMap/SampleWords", "Common/Exam_Business",
                             "Common/Exam_StudyAbroad", "Common/Exam_Academic", "ObjectInScene/國中小",
                             "ObjectInScene/高中", "ObjectInScene/進階", "ObjectInScene/單", "OrchardMap/Count_Frequent",
                             "OrchardMap/Count_Slang", "OrchardMap/Count_Idioms", "ObjectInScene/試看單字"})
        for (const char* code : {"zh-TW", "zh", "ja", "ko"})
            EXPECT_FALSE(Localization::get(term, code).empty()) << term << " " << code;
}

}  // namespace
