/*
 * Checks a graph of (date, amount) points at three depths: the static functions that choose the
 * amount lines and the column labels, Draw with points made by hand, and SetGraph with points
 * taken from the database. The points run from today backwards while the columns stand oldest
 * first from the left, so the checks match point p with the column p places from the right end.
 * Drawing again leaves the previous nodes in the tree until a frame has run, so the tests either
 * skip nodes waiting to be destroyed or step a frame before counting children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GraphFixture.h"
#include "app/core/Data_EducationStats.h"
#include "app/words/WordAmountGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

using engine::Node;
using engine::ui::Label;
using engine::ui::RectTransform;
using G = WordAmountGraph;
using R = WordAmountGraphRange;
using Data = WordAmountGraphHelper::GraphData;

namespace {

// Both ends are included as long as the distance is a whole number of steps: steps(1000, 3000,
// 500) gives five values.
std::vector<int> steps(int from, int to, int step) {
    std::vector<int> v;
    for (int x = from; x <= to; x += step) v.push_back(x);
    return v;
}

TEST(WordAmountGraphAxes, AmountLinesForEachZoom) {
    struct Case {
        const char* name;
        std::vector<int> amounts;
        bool zoomedOut;
        std::vector<int> lines;
    };
    // The bottom line is the lowest amount rounded down to a thousand; the top is the next
    // thousand above the highest, even when that amount is a round thousand, but never above
    // 10,000. The span between them sets the step: 200 for 1,000, 500 for 2,000 or 3,000, and
    // 1,000 for the wider ones. So 999 and 3,000 give 0 to 4,000 by 1,000, while 1,000 and 3,999
    // give 1,000 to 4,000 by 500.
    const Case cases[] = {
        {"zoomed out", {1234, 2950}, true, steps(0, 10000, 2000)},
        {"zoomed out, empty", {}, true, steps(0, 10000, 2000)},
        {"1,234 to 2,950", {2950, 1800, 1234}, false, steps(1000, 3000, 500)},
        {"4,100 to 4,800", {4800, 4100}, false, steps(4000, 5000, 200)},
        {"300 to 6,500", {6500, 2000, 300}, false, steps(0, 7000, 1000)},
        {"9,500 to 9,800", {9800, 9500}, false, steps(9000, 10000, 200)},
        {"one point", {3456}, false, steps(3000, 4000, 200)},
        {"at the top", {10000, 9200}, false, steps(9000, 10000, 200)},
        {"zero", {0}, false, steps(0, 1000, 200)},
        {"a span of three thousand", {1000, 3999}, false, steps(1000, 4000, 500)},
        {"a span just over", {999, 3000}, false, steps(0, 4000, 1000)},
    };
    for (const Case& c : cases) {
        Data d;
        // The dates count down so that the newest amount stands first, as in real data; three
        // amounts at most keep them inside March.
        int date = 20260317;
        for (int a : c.amounts) d.emplace_back(date--, a);
        EXPECT_EQ(G::GetHorizontalLineValues(d, c.zoomedOut), c.lines) << c.name;
    }
}

class WordAmountGraphLabels : public graph_test::GraphTest {};

TEST_F(WordAmountGraphLabels, DateLabelsForEachRange) {
    struct Case {
        R range;
        std::vector<std::string> dates;  // today first
        std::vector<std::string> labels;
    };
    const std::string today = "2026/03/17";
    // The first entry is today and gets the words for the current period. In the month range
    // January carries the year, and in the season range Q1 does; the oldest entry gets no year of
    // its own, as "11" shows. In the twelve-week case each date falls in a different month, so all
    // the past ones carry their month.
    const Case cases[] = {
        {R::single, {today}, {"本週"}},
        // Sundays back across two month changes: each month's first date shown carries it.
        {R::week_6,
         {today, "2026/03/15", "2026/03/08", "2026/03/01", "2026/02/22", "2026/02/15", "2026/02/08"},
         {"本週", "15", "08", "01\n3月", "22", "15", "08\n2月"}},
        {R::week_12, {today, "2026/03/01", "2026/02/22", "2026/01/25"}, {"本週", "01\n3月", "22\n2月", "25\n1月"}},
        {R::month,
         {today, "2026/02/28", "2026/01/31", "2025/12/31", "2025/11/30"},
         {"本月", "2", "1\n2026", "12", "11"}},
        {R::season, {today, "2025/12/31", "2025/09/30", "2025/06/30", "2025/03/31"}, {"本季", "Q4", "Q3", "Q2", "Q1\n2025"}},
        {R::year, {today, "2025/12/31", "2024/12/31"}, {"今年", "2025", "2024"}},
    };
    for (const Case& c : cases) EXPECT_EQ(G::FormatVerticalLabels(c.dates, c.range, today), c.labels) << int(c.range);

    // The language is not put back at the end, because SetUp of the base fixture sets zh-TW again
    // before the next test.
    engine::Localization::setCurrentLanguage("ko");
    EXPECT_EQ(G::FormatVerticalLabels({today, "2026/02/28"}, R::month, today), (std::vector<std::string>{"이번 달", "2"}));
    EXPECT_EQ(G::FormatVerticalLabels({today, "2026/03/01"}, R::week_6, today), (std::vector<std::string>{"이번 주", "01\n3월"}));
    engine::Localization::setCurrentLanguage("ja");
    EXPECT_EQ(G::FormatVerticalLabels({today}, R::season, today), (std::vector<std::string>{"今期"}));
    // The yyyymmdd number becomes a date text with its zeros kept, 20250105 to 2025/01/05, and the
    // order stays newest first.
    EXPECT_EQ(G::GetVerticalLineValues({{20260317, 5}, {20250105, 3}}), (std::vector<std::string>{"2026/03/17", "2025/01/05"}));
}

class WordAmountGraphDraw : public graph_test::GraphTest {
protected:
    G* graph = nullptr;
    void SetUp() override {
        GraphTest::SetUp();
        graph = G::build(root, {1000, 800});
        // No frame has run yet, so the layout is forced here to give Draw settled rectangles to
        // place things in.
        engine::ui::LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform::of(root));
    }
    // The active copies under a template's parent, in sibling order.
    static std::vector<Node*> active(Node* parent) {
        // Nodes replaced by a later Draw stay in the tree until the frame ends; without the
        // destroyPending test they would be counted along with the new ones.
        std::vector<Node*> out;
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->activeSelf() && !parent->child(i)->destroyPending()) out.push_back(parent->child(i));
        return out;
    }
    // A node without a label gives a text that no check expects, so the comparison fails instead
    // of reading through null.
    static std::string text(Node* n) {
        auto* l = n->getComponentInChildren<Label>();
        return l ? l->text : "<none>";
    }
    // Looks at the dot's direct children, since a dot has one label above it and one below; null
    // means that neither is shown.
    static Label* shownLabel(Node* dot) {
        for (size_t i = 0; i < dot->childCount(); ++i)
            if (auto* l = dot->child(i)->getComponent<Label>(); l && dot->child(i)->activeSelf()) return l;
        return nullptr;
    }
};

TEST_F(WordAmountGraphDraw, DotsSitWhereTheirDateMeetsTheirAmount) {
    // Today first; one point above the fitted top would be impossible, so zoom out
    // puts 12,000 on the top line and a fitted -50 goes on the bottom line.
    const Data data = {{20260317, 2950}, {20260315, 2100}, {20260308, 1600}, {20260301, 1234}};
    graph->Draw(data, R::week_6, false);

    const std::vector<Node*> rows = active(graph->horizontalLineTemplate.parent);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(text(rows.front()), "3,000");  // top first
    EXPECT_EQ(text(rows.back()), "1,000");
    const std::vector<Node*> columns = active(graph->verticalLineTemplate.parent);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(text(columns.front()), "01\n3月");  // oldest on the left
    EXPECT_EQ(text(columns.back()), "本週");
    const float bottomY = RectTransform::of(rows.back())->worldCenter().y;
    const float topY = RectTransform::of(rows.front())->worldCenter().y;
    // The rows must be well apart: if they all lay at one height, the interpolated heights below
    // would agree whatever the amounts were.
    EXPECT_GT(topY, bottomY + 400);

    const std::vector<Node*> dots = active(graph->dotTemplate.parent);
    ASSERT_EQ(dots.size(), 4u);
    ASSERT_EQ(graph->dotPositions().size(), 4u);
    for (size_t p = 0; p < data.size(); ++p) {
        SCOPED_TRACE(p);
        // Point 0 is today and belongs to the last of the four columns, point 3 to column 0.
        const float x = RectTransform::of(columns[columns.size() - 1 - p])->worldCenter().x;
        // The height is the amount's share of the 2,000 between the lines: 2,100 lies 1,100 /
        // 2,000 = 0.55 of the way up.
        const float y = bottomY + (topY - bottomY) * float(data[p].second - 1000) / 2000.0f;
        const engine::Vec2 at = RectTransform::of(dots[p])->worldCenter();
        EXPECT_NEAR(at.x, x, 0.5f);
        EXPECT_NEAR(at.y, y, 0.5f);
        EXPECT_NEAR(graph->dotPositions()[p].x, x, 0.5f);
    }
    // Today's and the oldest amount are shown; the others wait for a tap.
    ASSERT_NE(shownLabel(dots[0]), nullptr);
    EXPECT_EQ(shownLabel(dots[0])->text, "2,950");
    EXPECT_EQ(shownLabel(dots[0])->node()->name(), "Text_Up");
    EXPECT_EQ(shownLabel(dots[1]), nullptr);
    EXPECT_EQ(shownLabel(dots[2]), nullptr);
    EXPECT_EQ(shownLabel(dots[3])->text, "1,234");
    EXPECT_EQ(shownLabel(dots[3])->node()->name(), "Text_Up") << "odd, but always shown: above";
    auto* toggle = dots[1]->getComponent<engine::ui::Toggle>();
    toggle->setIsOn(true);
    ASSERT_NE(shownLabel(dots[1]), nullptr);
    EXPECT_EQ(shownLabel(dots[1])->text, "2,100");
    // Dot 1 has an odd index, so its label opens below the dot; the always shown labels stay above
    // whatever their index.
    EXPECT_EQ(shownLabel(dots[1])->node()->name(), "Text_Down");
    toggle->setIsOn(false);
    EXPECT_EQ(shownLabel(dots[1]), nullptr);
    // Switching on and switching off each play one click; any sound played by Draw itself would
    // make this list longer.
    EXPECT_EQ(effects, (std::vector<std::string>{"click_2", "click_2"}));
    // Only today's dot pulses.
    auto highlight = [](Node* d) { return d->child(0)->name() == "Highlight" && d->child(0)->activeSelf(); };
    // The highlight has to be the dot's first child, since the lambda looks at child 0 alone.
    EXPECT_TRUE(highlight(dots[0]));
    EXPECT_FALSE(highlight(dots[1]));
    // The line goes through the dots in data order.
    ASSERT_TRUE(graph->lineRenderer->node()->activeSelf());
    ASSERT_EQ(graph->lineRenderer->points.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        // The line keeps its points in its own local space, so they are turned into world points
        // before being compared with the dots.
        const engine::Vec2 w = graph->lineRenderer->rectTransform()->localToWorldPoint(graph->lineRenderer->points[p]);
        EXPECT_NEAR(w.x, graph->dotPositions()[p].x, 0.5f);
        EXPECT_NEAR(w.y, graph->dotPositions()[p].y, 0.5f);
    }
}

TEST_F(WordAmountGraphDraw, AmountsOutsideTheLinesStayOnTheEdgeLines) {
    // The share is held between 0 and 1, so 12,000 lands on the top line and 999 on the bottom
    // one; 1,500 is 500 / 2,000 = 0.25 of the way up.
    EXPECT_FLOAT_EQ(G::AmountFraction(12000, 0, 10000), 1);
    EXPECT_FLOAT_EQ(G::AmountFraction(-50, 0, 10000), 0);
    EXPECT_FLOAT_EQ(G::AmountFraction(999, 1000, 3000), 0);
    EXPECT_FLOAT_EQ(G::AmountFraction(1500, 1000, 3000), 0.25f);
    graph->Draw({{20260317, 12000}, {20260315, 3000}}, R::week_6, true);
    const std::vector<Node*> rows = active(graph->horizontalLineTemplate.parent);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(text(rows.front()), "10,000");
    EXPECT_NEAR(graph->dotPositions()[0].y, RectTransform::of(rows.front())->worldCenter().y, 0.5f);
    // The clamp moves just the dot; its label keeps the real amount.
    EXPECT_EQ(shownLabel(active(graph->dotTemplate.parent)[0])->text, "12,000");
}

TEST_F(WordAmountGraphDraw, OnePointHasNoLineAndNoHistoryDrawsTheEmptyWeek) {
    graph->Draw({{20260317, 3456}}, R::single, false);
    // A single 3,456 fits 3,000 to 4,000 by 200, hence six rows.
    EXPECT_EQ(active(graph->horizontalLineTemplate.parent).size(), 6u);
    EXPECT_EQ(text(active(graph->horizontalLineTemplate.parent).back()), "3,000");
    ASSERT_EQ(active(graph->verticalLineTemplate.parent).size(), 1u);
    EXPECT_EQ(text(active(graph->verticalLineTemplate.parent)[0]), "本週");
    EXPECT_EQ(active(graph->dotTemplate.parent).size(), 1u);
    EXPECT_FALSE(graph->lineRenderer->node()->activeSelf());
    EXPECT_TRUE(graph->lineRenderer->points.empty());

    // No history at all: the whole scale and this week's column, zoomed out even when fitted was asked.
    DataBaseScript::CreateEducationStats();
    writeContent("");
    exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', '{}')");
    // This draws over the single point without a frame in between, so the counts below also show
    // that the old dot and rows were replaced.
    graph->SetGraph(false);
    EXPECT_TRUE(graph->zoomedOut);
    // The icon shows what a press would do next, so the zoomed out graph offers zooming in.
    EXPECT_TRUE(graph->zoomInIcon->activeSelf());
    EXPECT_FALSE(graph->zoomOutIcon->activeSelf());
    const std::vector<Node*> rows = active(graph->horizontalLineTemplate.parent);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(text(rows.front()), "10,000");
    EXPECT_EQ(text(rows.back()), "0");
    ASSERT_EQ(active(graph->verticalLineTemplate.parent).size(), 1u);
    EXPECT_EQ(text(active(graph->verticalLineTemplate.parent)[0]), "本週");
    EXPECT_TRUE(active(graph->dotTemplate.parent).empty());
    EXPECT_FALSE(graph->lineRenderer->node()->activeSelf());
}

TEST_F(WordAmountGraphDraw, AYearOfHistoryByMonthAndTheZoomButton) {
    exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', '{}')");
    DataBaseScript::CreateEducationStats();
    writeContent("");
    for (int k = 0; k < 20; ++k) exec("INSERT INTO PlotDataRecord VALUES (?, ?, 1, 1, 0, 0, 0, 0, 0)", {int64_t{k}, int64_t{k}});
    exec("INSERT INTO LearningRecord VALUES (3000, 0, 0, 0, 0, 5)");
    // A session every fourth day for a year, the estimate growing from 1,200.
    engine::DateTime d{2025, 3, 20};
    // Sessions fall on days 0, 4, 8 and so on; the last is k = 90 on 15 March 2026 with 1,200 + 15
    // * 90 = 2,550 words, so no row is saved for today itself.
    for (int k = 0; d < engine::DateTime{2026, 3, 17}; ++k, d = d.addDays(4)) {
        Data_EducationStats e;
        e.date_id = d.year * 10000 + d.month * 100 + d.day;
        e.orchard_id = 0;
        e.word_amount = 1200 + 15 * k;
        e.Save();
    }
    graph->SetGraph(false);
    EXPECT_FALSE(graph->zoomedOut);
    EXPECT_TRUE(graph->zoomOutIcon->activeSelf());
    const std::vector<Node*> columns = active(graph->verticalLineTemplate.parent);
    ASSERT_EQ(columns.size(), 13u) << "today and the last day of each month back to March 2025";
    EXPECT_EQ(text(columns.back()), "本月");
    // Counted from the right: this month, February, then January, which carries the year.
    EXPECT_EQ(text(columns[columns.size() - 3]), "1\n2026");
    EXPECT_EQ(text(columns.front()), "3");
    const std::vector<Node*> rows = active(graph->horizontalLineTemplate.parent);
    EXPECT_EQ(text(rows.back()), "1,000");
    // The saved amounts end at 2,550 and would need no line above 3,000, so this top line depends
    // on a higher amount for today.
    EXPECT_EQ(text(rows.front()), "4,000");
    EXPECT_EQ(active(graph->dotTemplate.parent).size(), 13u);

    graph->zoomButton->onClick.invoke();
    EXPECT_TRUE(graph->zoomedOut);
    EXPECT_EQ(effects.back(), "type");
    frame();  // the earlier drawing's objects go at the end of the frame
    EXPECT_EQ(active(graph->horizontalLineTemplate.parent).size(), 6u);
    // childCount also counts nodes waiting to be destroyed, so it proves that the seven rows of
    // the fitted drawing are really gone.
    EXPECT_EQ(graph->horizontalLineTemplate.parent->childCount(), 6u);
    EXPECT_EQ(graph->dotTemplate.parent->childCount(), 13u);
    EXPECT_TRUE(graph->zoomInIcon->activeSelf());
    // Called directly, ToggleZoom does the same switch and redraw as the button and brings back
    // the fitted lines.
    graph->ToggleZoom();
    EXPECT_FALSE(graph->zoomedOut);
    EXPECT_EQ(text(active(graph->horizontalLineTemplate.parent).front()), "4,000");
}

TEST_F(WordAmountGraphDraw, KoreanTodayLabelIsSmallerExceptByYear) {
    engine::Localization::setCurrentLanguage("ko");
    graph->Draw({{20260317, 3000}, {20260228, 2000}}, R::month, false);
    std::vector<Node*> columns = active(graph->verticalLineTemplate.parent);
    // The smaller size goes to today's column alone; the past month beside it keeps 36. In the
    // year range below today's label has 36 as well.
    EXPECT_EQ(columns.back()->getComponentInChildren<Label>()->fontSize, 30);
    EXPECT_EQ(columns.front()->getComponentInChildren<Label>()->fontSize, 36);
    frame();
    graph->Draw({{20260317, 3000}, {20251231, 2000}}, R::year, false);
    columns = active(graph->verticalLineTemplate.parent);
    EXPECT_EQ(columns.back()->getComponentInChildren<Label>()->fontSize, 36);
}

}  // namespace
