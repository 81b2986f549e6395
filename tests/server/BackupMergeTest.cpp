/*
 * Checks how a set of changes is laid over a stored backup record: rows are replaced by key or
 * appended, and malformed input gives no result and an error text. merge works on parsed JSON and
 * mergeText on the stored text, and the last test holds the two to the same answer. The tests
 * share base(), which builds a new record per call, so an edit in one test cannot reach another.
 */
#include <gtest/gtest.h>

#include "server/BackupMerge.h"

namespace {

using cloud::BackupMerge;
using Json = BackupMerge::Json;

Json base() {
    Json b = BackupMerge::emptyRecord();
    // Flat lists carry no row marks. A plot row is nine values wide with its key first, so this
    // holds rows 3 and 7.
    b["PlotDataRecord"] = Json::array({3, 0, 1, 1, 10, 20, 0, 0, 0, 7, 0, 2, 1, 11, 21, 1, 0, 5});
    b["PetDataRecord"] = Json::array({"1", "80", "0", "2", "0", "hello", "0"});
    b["User"] = Json::array({"loginDays", "1", "note", "it's"});
    b["educationStats"] = Json::array({Json{{"date_id", 20260101}, {"orchard_id", 2}, {"seed_count", 4}}});
    b["gameData"] = "old";
    return b;
}

TEST(BackupMerge, ChangesReplaceRowsByKeyAndAppendNewOnes) {
    Json changes;
    // The first nine values replace row 7. The next nine, keyed 9, match nothing and go to the
    // end; row 3 is not named and stays as it was.
    changes["PlotDataRecord"] = Json::array({7, 0, 3, 2, 12, 22, 0, 0, 0, 9, 1, 1, 1, 1, 1, 1, 1, 1});
    changes["PetDataRecord"] = Json::array({"1", "60", "5", "3", "6", "新しい", "7"});
    changes["User"] = Json::array({"note", "changed", "fresh", "v"});
    // Stats rows match on date_id and orchard_id together: orchard 2 goes from 4 to 9, while
    // orchard 3 on the same date becomes a second row.
    changes["educationStats"] = Json::array({Json{{"date_id", 20260101}, {"orchard_id", 2}, {"seed_count", 9}},
                                             Json{{"date_id", 20260101}, {"orchard_id", 3}, {"seed_count", 1}}});
    changes["gameData"] = "new";
    const auto merged = BackupMerge::merge(base(), changes);
    ASSERT_TRUE(merged);
    EXPECT_EQ((*merged)["PlotDataRecord"],
              (Json::array({3, 0, 1, 1, 10, 20, 0, 0, 0, 7, 0, 3, 2, 12, 22, 0, 0, 0, 9, 1, 1, 1, 1, 1, 1, 1, 1})));
    EXPECT_EQ((*merged)["PetDataRecord"], (Json::array({"1", "60", "5", "3", "6", "新しい", "7"})));
    EXPECT_EQ((*merged)["User"], (Json::array({"loginDays", "1", "note", "changed", "fresh", "v"})));
    ASSERT_EQ((*merged)["educationStats"].size(), 2u);
    EXPECT_EQ((*merged)["educationStats"][0]["seed_count"], 9);
    EXPECT_EQ((*merged)["gameData"], "new");
    EXPECT_EQ((*merged)["DB_VERSION"], 1);
}

TEST(BackupMerge, KeysAreMatchedOnlyAtRowStarts) {
    // 7 stands inside the first row as a value, not as a key.
    Json b = BackupMerge::emptyRecord();
    b["LearningRecord"] = Json::array({1, 7, 0, 0, 0, 0});
    Json changes;
    // Rows here are six wide, so row starts are indexes 0, 6, 12. A search through every value
    // would find the 7 at index 1 and overwrite the middle of row 1.
    changes["LearningRecord"] = Json::array({7, 1, 1, 1, 1, 1});
    const auto merged = BackupMerge::merge(b, changes);
    ASSERT_TRUE(merged);
    EXPECT_EQ((*merged)["LearningRecord"], (Json::array({1, 7, 0, 0, 0, 0, 7, 1, 1, 1, 1, 1})));
}

TEST(BackupMerge, EmptyGameDataKeepsTheStoredValues) {
    Json changes;
    changes["User"] = Json::array({"a", "b"});
    // An empty string counts as not sent, so the stored "old" survives.
    changes["gameData"] = "";
    EXPECT_EQ((*BackupMerge::merge(base(), changes))["gameData"], "old");
}

TEST(BackupMerge, MalformedChangesAreRefusedWhole) {
    // In turn: not an object, a plot row cut short, a string among numbers, a User value that is
    // no string, a list given as text, a stats row without orchard_id, and gameData that is no
    // string.
    const Json cases[] = {
        Json::array(),
        Json{{"PlotDataRecord", Json::array({1, 2})}},
        Json{{"StatsDataRecord", Json::array({1, 2, 3, 4, 5, 6, 7, 8, "9"})}},
        Json{{"User", Json::array({"k", 5})}},
        Json{{"PetDataRecord", "1,2,3"}},
        Json{{"educationStats", Json::array({Json{{"date_id", 1}}})}},
        Json{{"gameData", 5}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BackupMerge::merge(base(), c, &error)) << c.dump();
        EXPECT_FALSE(error.empty()) << c.dump();
    }
    // The stored side is checked too: "odd" has no value beside it, so even an empty change set
    // gives no result.
    EXPECT_FALSE(BackupMerge::merge(Json{{"User", Json::array({"odd"})}}, Json::object())) << "a broken stored copy is not replaced";
}

TEST(BackupMerge, HasDataCountsOnlyTheFiveRowLists) {
    Json onlyStats = BackupMerge::emptyRecord();
    onlyStats["educationStats"] = Json::array({Json{{"date_id", 1}, {"orchard_id", 0}}});
    onlyStats["gameData"] = "x";
    EXPECT_FALSE(BackupMerge::hasData(onlyStats));
    Json user = BackupMerge::emptyRecord();
    user["User"] = Json::array({"k", "v"});
    EXPECT_TRUE(BackupMerge::hasData(user));
}

}  // namespace

namespace {

// The text merge touches only the changed members and answers what the
// parsed merge answers, for stored texts of every shape the server meets.
TEST(BackupMerge, TheTextMergeAgreesWithTheParsedMerge) {
    Json pretty = base();
    Json partial = Json::object();
    // The quotes, bracket, brace and comma inside this value would end the member early for a text
    // scan that did not follow string quoting.
    partial["User"] = Json::array({"k", "a \"quoted\" ] } , value"});
    Json changes;
    changes["PlotDataRecord"] = Json::array({7, 0, 3, 2, 12, 22, 0, 0, 0});
    changes["User"] = Json::array({"k", "v2", "new", "x"});
    changes["educationStats"] = Json::array({Json{{"date_id", 20260101}, {"orchard_id", 2}, {"seed_count", 9}}});
    changes["gameData"] = "g";
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"compact", base().dump()},
        {"indented", pretty.dump(2)},
        {"members missing", partial.dump()},
        {"empty object", "{}"},
        {"spaces", " { \"User\" : [ \"k\" , \"v\" ] , \"gameData\" : \"x\" } "},
    };
    for (const auto& [name, text] : stored) {
        const auto slow = BackupMerge::merge(Json::parse(text), changes);
        const auto fast = BackupMerge::mergeText(text, changes);
        ASSERT_TRUE(slow && fast) << name;
        EXPECT_EQ(Json::parse(*fast), *slow) << name;
    }
    // Untouched members keep their bytes.
    const std::string text = base().dump();
    const auto fast = BackupMerge::mergeText(text, Json{{"User", Json::array({"loginDays", "2"})}});
    ASSERT_TRUE(fast);
    EXPECT_NE(fast->find(base()["PlotDataRecord"].dump()), std::string::npos);
    std::string error;
    // The change is well formed here; the refusal comes from the stored User, whose values are
    // numbers.
    EXPECT_FALSE(BackupMerge::mergeText(R"({"User":[1,2]})", Json{{"User", Json::array({"a", "b"})}}, &error));
    EXPECT_FALSE(BackupMerge::mergeText("not json", Json{{"User", Json::array({"a", "b"})}}, &error));
    EXPECT_FALSE(BackupMerge::mergeText(text, Json{{"User", Json::array({"a"})}}, &error)) << "not whole rows";
}

}  // namespace
