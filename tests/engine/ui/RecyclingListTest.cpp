#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

class RecyclingListTest : public UiTest {
protected:
    ScrollView* sv = nullptr;
    RecyclingList* list = nullptr;
    std::map<Node*, int> boundTo;

    // A list 400 x 400 (screen y 200..600) of 1,000 rows 100 high.
    void SetUp() override {
        UiTest::SetUp();
        sv = UiFactory::scrollView(canvas->node(), "List", {400, 400});
        sv->inertia = false;
        sv->movement = ScrollView::Movement::Clamped;
        list = sv->node()->addComponent<RecyclingList>();
        list->rowHeight = 100;
        for (const char* t : {"row", "header"})
            list->addTemplate(t, [t](Node* parent) {
                Label* l = UiFactory::label(parent, t, "", 20);
                return l->node();
            });
        RecyclingList::Source s;
        s.bind = [this](Node* row, int i) {
            boundTo[row] = i;
            row->getComponent<Label>()->setText(std::to_string(i));
        };
        list->setSource(s);
        list->setCount(1000);
        frame();
    }
    std::vector<int> range(int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(RecyclingListTest, KeepsOnlyTheRowsInSightAsTheListScrolls) {
    EXPECT_EQ(list->visibleRows(), range(0, 3));
    EXPECT_EQ(RectTransform::of(sv->content->node())->size().y, 100000);

    struct Step {
        float dragUp;
        std::vector<int> rows;
    };
    // Each drag moves the content up by its length (clamped list, no inertia).
    const Step steps[] = {
        {50, range(0, 4)},      // half a row: row 4 peeks in at the bottom
        {50, range(1, 4)},      // row 0 has left
        {1234, range(13, 17)},  // far down
        {-400, range(9, 13)},   // and back
    };
    float y = 0;
    for (const Step& s : steps) {
        drag({200, 300}, {200, 300 + s.dragUp});
        y += s.dragUp;
        EXPECT_NEAR(sv->content->anchoredPosition.y, y, 0.5);
        EXPECT_EQ(list->visibleRows(), s.rows) << "after scrolling to " << y;
        for (int i : s.rows) {
            Node* row = list->rowFor(i);
            ASSERT_TRUE(row);
            EXPECT_EQ(boundTo[row], i);
            // The row sits where its index says, in view.
            EXPECT_NEAR(RectTransform::of(row)->worldBounds().yMax(), 600 + y - 100 * i, 0.5);
        }
    }
    // Never more objects than the view holds plus one.
    EXPECT_LE(list->createdRowCount(), 5);
}

TEST_F(RecyclingListTest, JumpsToARowAndStopsAtTheEnd) {
    list->jumpTo(500);
    EXPECT_EQ(list->visibleRows(), range(500, 503));
    list->jumpTo(999);  // the last row can only come to the bottom
    EXPECT_EQ(list->visibleRows(), range(996, 999));
    list->jumpTo(-5);
    EXPECT_EQ(list->visibleRows(), range(0, 3));
    list->setCount(2);
    list->rebuildNow();
    EXPECT_EQ(list->visibleRows(), range(0, 1));
    list->setCount(0);
    list->rebuildNow();
    EXPECT_TRUE(list->visibleRows().empty());
    EXPECT_LE(list->createdRowCount(), 5);
}

TEST_F(RecyclingListTest, RowsOfDifferentHeightsAndTemplates) {
    RecyclingList::Source s;
    // Every fifth row is a header of 40; the rest 100.
    s.templateFor = [](int i) { return i % 5 == 0 ? "header" : "row"; };
    s.heightFor = [](int i) { return i % 5 == 0 ? 40.0f : 100.0f; };
    s.bind = [this](Node* row, int i) { boundTo[row] = i; };
    list->setSource(s);
    list->rebuildNow();
    // 40 + 100 * 3 = 340, row 4 from 340 to 440 shows too.
    EXPECT_EQ(list->visibleRows(), range(0, 4));
    EXPECT_EQ(list->rowFor(0)->name(), "header");
    EXPECT_EQ(list->rowFor(1)->name(), "row");
    EXPECT_NEAR(RectTransform::of(list->rowFor(1))->size().y, 100, 1e-3);
    EXPECT_NEAR(list->rowTop(5), 440, 1e-3);
    list->jumpTo(5);
    EXPECT_EQ(list->visibleRows().front(), 5);
    EXPECT_EQ(list->rowFor(5)->name(), "header");
    // A row shows the template its index asks for, whichever object it reuses.
    for (int i : list->visibleRows()) EXPECT_EQ(list->rowFor(i)->name(), i % 5 == 0 ? "header" : "row");
}
