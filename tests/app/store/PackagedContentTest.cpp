/*
 * Opens the shipped content database through the store's own queries and checks its row counts,
 * the word search index and the sentence blanks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreFixture.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/EnglishWordSearchService.h"
#include "engine/storage/AppPaths.h"

using store_test::StoreTest;

namespace {

// The shipped content database read through the store: its tables have the
// columns the queries read by position, and every word id is there.
class PackagedContentTest : public StoreTest {
protected:
    // Without the file GTEST_SKIP leaves SetUp and the test body doesn't run. ContentdbPath is set
    // here so that it is in place before the first query.
    void SetUp() override {
        StoreTest::SetUp();
        const auto path = std::filesystem::path(engine::AppPaths::packagedAssets()) / "quillamo_content.db";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no packaged content database";
        DataBaseScript::ContentdbPath = path.string();
    }
};

TEST_F(PackagedContentTest, EveryWordAndBlankIsThereAndReadable) {
    DataBaseScript::WordMap map;
    std::vector<Data_EnglishContent> plot;
    // Both ends of the range count: 14990 to 14999 are 10 words.
    DataBaseScript::SelectEnglishContent(14990, 14999, map, plot);
    EXPECT_EQ(plot.size(), 10u);
    EnglishWordSearchService search;
    search.EnsureSearchIndex();
    EXPECT_EQ(search.searchIndex().size(), 15000u);
    OrderedDict<int, Data_SentenceBlank> blanks;
    DataBaseScript::GetSentenceBlank(blanks);
    EXPECT_EQ(blanks.size(), 15000u);
    // Ids start at 0, so 14999 is the last of 15000.
    for (int id : {0, 7777, 14999}) EXPECT_TRUE(blanks.contains(id)) << id;
    EXPECT_GT(search.SearchContent(search.searchIndex()[42].Word, false, 5).size(), 0u);
}

}  // namespace
