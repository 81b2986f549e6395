// The master list's tree index and its pinned header on given geometry.
#include <gtest/gtest.h>

#include "app/words/WordListTree.h"

namespace {

TreeItemCountMgr tree(std::initializer_list<int> counts) {
    TreeItemCountMgr t;
    for (int c : counts) t.AddTreeItem(c, true);
    return t;
}

TEST(WordListTree, RowsPlaceIntoGroupsAndBack) {
    const TreeItemCountMgr t = tree({3, 0, 2});  // rows: H a b c | H | H d e
    EXPECT_EQ(t.TotalItemAndChildCount(), 8);
    struct Case {
        int flat, group, position;
    };
    for (const auto& c : {Case{0, 0, -1}, Case{1, 0, 0}, Case{3, 0, 2}, Case{4, 1, -1}, Case{5, 2, -1}, Case{7, 2, 1}}) {
        int g = -9, p = -9;
        ASSERT_TRUE(t.Locate(c.flat, g, p)) << c.flat;
        EXPECT_EQ(g, c.group) << c.flat;
        EXPECT_EQ(p, c.position) << c.flat;
    }
    int g = 0, p = 0;
    EXPECT_FALSE(t.Locate(8, g, p));
    EXPECT_FALSE(t.Locate(-1, g, p));
    EXPECT_EQ(t.FirstRow(2), 5);
    EXPECT_EQ(t.UniqueIndex(2, 1), 4);
    // A full orchard: 100 plots of ten words, the 38th plot's header at row 37 * 11.
    TreeItemCountMgr full;
    for (int i = 0; i < 100; ++i) full.AddTreeItem(10, true);
    EXPECT_EQ(full.TotalItemAndChildCount(), 1100);
    EXPECT_EQ(full.FirstRow(37), 407);
    ASSERT_TRUE(full.Locate(407, g, p));
    EXPECT_EQ(g, 37);
    EXPECT_EQ(p, -1);
}

// Headers 100 high, words 190, header 100 pinned; y up, the view's top at 0.
TEST(WordListTree, ThePinnedHeaderFollowsTheScrollAndIsPushedByTheNextGroup) {
    const TreeItemCountMgr t = tree({2, 2, 0, 1});  // H0 a b | H1 c d | H2 | H3 e
    using Row = PinnedHeaderRule::Row;
    // Rows shown from `first` whose top edge is at `top`.
    auto shown = [](int first, float top) {
        static const float h[] = {100, 190, 190, 100, 190, 190, 100, 100, 190};
        std::vector<Row> rows;
        for (int i = first; i < 9 && top > -1200; ++i) {
            rows.push_back({i, top, h[i], 0});
            top -= h[i];
        }
        return rows;
    };
    struct Case {
        const char* what;
        int first;
        float top;
        bool shownHeader;
        int group;
        float y;
    };
    const Case cases[] = {
        {"at the very top", 0, 0, false, -1, 0},
        {"the first header half past the top", 0, 50, true, 0, 0},
        {"inside group 0, far from group 1", 1, 100, true, 0, 0},
        {"group 1's header 60 below the top pushes it up by 40", 2, 130, true, 0, 40},
        {"group 1's header at the top", 3, 0, false, -1, 0},
        {"inside group 1", 4, 20, true, 1, 0},
        {"an empty group under the top shows no header", 6, 50, false, 2, 0},
        {"group 3, its one word", 8, 30, true, 3, 0},
    };
    for (const auto& c : cases) {
        const auto r = PinnedHeaderRule::Place(shown(c.first, c.top), t, 100);
        EXPECT_EQ(r.shown, c.shownHeader) << c.what;
        if (c.group >= 0) {
            EXPECT_EQ(r.group, c.group) << c.what;
        }
        EXPECT_FLOAT_EQ(r.y, c.y) << c.what;
    }
    EXPECT_FALSE(PinnedHeaderRule::Place({}, t, 100).shown);
}

}  // namespace
