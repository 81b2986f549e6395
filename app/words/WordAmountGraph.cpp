/*
 * Draws word amounts over dates as a line graph made of template copies: value lines, date lines,
 * dots and a polyline through the dots. SetGraph fetches the data and Draw rebuilds the whole
 * picture. The order in Draw matters, since dots are placed from the laid-out positions of the
 * lines, and the polyline from the positions of the dots. Data runs from the newest date to the
 * oldest, while the graph reads left to right from the oldest. Each copy is noted in spawned,
 * which the next Draw empties.
 */
#include "app/words/WordAmountGraph.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::Vec2;
using namespace engine::ui;
using Data = WordAmountGraphHelper::GraphData;

namespace {

const engine::Color kInk{0.20f, 0.23f, 0.21f};
const engine::Color kMuted{0.47f, 0.50f, 0.47f};
const engine::Color kRule{0.86f, 0.87f, 0.82f};
const engine::Color kLeaf{0.30f, 0.62f, 0.36f};

// Splits a date id of the form yyyymmdd by its digits: 20240305 becomes "2024/03/05".
std::string dateText(int32_t dateId) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", dateId / 10000, dateId / 100 % 100, dateId % 100);
    return buf;
}

// In the same form as the axis dates, so that the label formatters can find today by comparing
// text.
std::string todayText() { return dateText(StoreClock::todayId()); }

struct Ymd {
    int year = 0, month = 0, day = 0;
};
// Returns all zeros unless all three numbers are read, so "2024/03" does not yield a half-filled
// date.
Ymd parse(const std::string& d) {
    Ymd y;
    if (std::sscanf(d.c_str(), "%d/%d/%d", &y.year, &y.month, &y.day) != 3) return {};
    return y;
}

// Both anchors are the same point, so the box keeps its given size however large the parent is.
// The text stays empty until a copy is filled.
Label* label(Node* parent, const char* name, float size, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 box, HAlign h) {
    Label* l = UiFactory::label(parent, name, "", size, kMuted);
    l->hAlign = h;
    l->vAlign = VAlign::Middle;
    l->raycastTarget = false;
    auto* rt = l->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = box;
    return l;
}

// Runs through the middle of its parent, 3 units thick, and stretches along the other axis. The
// spawn methods take the centre of the parent node as the line's position, so the rule must stay
// centred.
Image* rule(Node* parent, bool across) {
    Image* r = UiFactory::image(parent, "Rule", kRule);
    r->raycastTarget = false;
    auto* rt = r->rectTransform();
    if (across) {
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {1, 0.5f};
        rt->sizeDelta = {0, 3};
    } else {
        rt->anchorMin = {0.5f, 0};
        rt->anchorMax = {0.5f, 1};
        rt->sizeDelta = {3, 0};
    }
    rt->anchoredPosition = {0, 0};
    return r;
}

// A copy takes an equal share of its layout, whatever its label's width.
void shareOfLayout(Node* n) {
    auto* e = n->addComponent<LayoutElement>();
    e->preferredWidth = e->preferredHeight = 0;
    e->flexibleWidth = e->flexibleHeight = 1;
}

Node* horizontalLine(Node* parent) {
    Node* n = UiFactory::node(parent, "HorizontalLine");
    shareOfLayout(n);
    rule(n, true);
    // Hangs outside the row: its right edge lies 18 units left of the row and its box is 160 wide,
    // so the graph needs 178 units of margin there.
    label(n, "Text", 34, {0, 0.5f}, {1, 0.5f}, {-18, 0}, {160, 56}, HAlign::Right);
    return n;
}

Node* verticalLine(Node* parent) {
    Node* n = UiFactory::node(parent, "VerticalLine");
    shareOfLayout(n);
    Image* r = rule(n, false);
    r->color = engine::Color(kRule.r, kRule.g, kRule.b, 0.6f);
    // Top-aligned, so that a label of two lines (a new month or year) keeps its first line with the others.
    label(n, "Text", 36, {0.5f, 0}, {0.5f, 1}, {0, -12}, {170, 112}, HAlign::Center)->vAlign = VAlign::Top;
    return n;
}

Node* dot(Node* parent) {
    // The node itself is the tap area; the drawn dot is smaller.
    Image* hit = UiFactory::image(parent, "Dot", engine::Color(1, 1, 1, 0), {90, 90});
    Node* n = hit->node();
    auto* rt = hit->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    Image* halo = UiFactory::image(n, "Highlight", engine::Color::white(), {84, 84});
    halo->setSprite("graph/DotHalo");
    halo->raycastTarget = false;
    halo->node()->setActive(false);
    Image* circle = UiFactory::image(n, "Circle", engine::Color::white(), {40, 40});
    circle->setSprite("graph/Dot");
    circle->raycastTarget = false;
    // The order counts: labelsOf returns the labels in child order, and SetDotLabel takes the
    // first as the upper one and the second as the lower. Both start hidden.
    for (const auto& [name, y] : {std::pair{"Text_Up", 46.0f}, std::pair{"Text_Down", -46.0f}}) {
        Label* l = label(n, name, 34, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {200, 50}, HAlign::Center);
        l->bold = true;
        l->color = kInk;
        l->node()->setActive(false);
    }
    n->addComponent<Toggle>();
    return n;
}

std::vector<Label*> labelsOf(Node* n) {
    std::vector<Label*> out;
    for (size_t i = 0; i < n->childCount(); ++i)
        if (auto* l = n->child(i)->getComponent<Label>()) out.push_back(l);
    return out;
}

}  // namespace

WordAmountGraph* WordAmountGraph::build(Node* parent, Vec2 size) {
    Node* root = UiFactory::node(parent, "WordAmountGraph");
    auto* rrt = RectTransform::of(root);
    rrt->sizeDelta = size;
    auto* g = root->addComponent<WordAmountGraph>();

    Node* area = UiFactory::stretched(root, "Area", 180, 150, 60, 120);
    Node* rows = UiFactory::stretched(area, "HorizontalLines");
    auto* across = rows->addComponent<VerticalLayoutGroup>();
    across->controlChildWidth = across->controlChildHeight = true;
    across->childForceExpandWidth = across->childForceExpandHeight = true;
    Node* columns = UiFactory::stretched(area, "VerticalLines");
    auto* down = columns->addComponent<HorizontalLayoutGroup>();
    down->controlChildWidth = down->controlChildHeight = true;
    down->childForceExpandWidth = down->childForceExpandHeight = true;
    Node* lineNode = UiFactory::stretched(area, "Line");
    g->lineRenderer = lineNode->addComponent<Polyline>();
    g->lineRenderer->color = kLeaf;
    g->lineRenderer->thickness = 7;
    Node* dots = UiFactory::stretched(area, "Dots");

    // Each template pairs the parent for its copies with the function that builds one.
    g->horizontalLineTemplate = {rows, horizontalLine};
    g->verticalLineTemplate = {columns, verticalLine};
    g->dotTemplate = {dots, dot};

    Image* zoom = UiFactory::image(root, "Zoom_Button", engine::Color(0.93f, 0.96f, 0.91f), {104, 104});
    zoom->cornerRadius = 52;
    auto* zrt = zoom->rectTransform();
    zrt->anchorMin = zrt->anchorMax = {1, 1};
    zrt->pivot = {1, 1};
    zrt->anchoredPosition = {-30, -10};
    g->zoomButton = zoom->node()->addComponent<Button>();
    // Both icons are built on the one button and let taps through to it; UpdateZoomButtonIcon
    // shows one of them at a time.
    for (const auto& [name, sprite] : {std::pair{"ZoomIn", "graph/ZoomIn"}, std::pair{"ZoomOut", "graph/ZoomOut"}}) {
        Image* icon = UiFactory::image(zoom->node(), name, engine::Color::white(), {72, 72});
        icon->setSprite(sprite);
        icon->raycastTarget = false;
        (std::string(name) == "ZoomIn" ? g->zoomInIcon : g->zoomOutIcon) = icon->node();
    }
    engine::Handle<WordAmountGraph> self(g);
    g->zoomButton->onClick.add([self] {
        if (WordAmountGraph* w = self.get()) w->ToggleZoom();
    });
    return g;
}

// Fetches the data afresh on each call, a zoom change included. The range goes to the helper first
// and then to Draw, where it decides the form of the date labels.
void WordAmountGraph::SetGraph(bool isZoomedOut) {
    WordAmountGraphRange range = WordAmountGraphRange::single;
    const Data data = WordAmountGraphHelper::GetGraphData(range);
    Draw(data, range, isZoomedOut);
}

void WordAmountGraph::ToggleZoom() {
    SetGraph(!zoomedOut);
    SoundService::get().playEffect("type", 0.45f);
}

// Stores the zoom state first, because the button icon is chosen from it. Without data it leaves
// for DrawEmptyState, before any step that needs a value.
void WordAmountGraph::Draw(const Data& data, WordAmountGraphRange range, bool isZoomedOut) {
    zoomedOut = isZoomedOut;
    ClearSpawned();
    UpdateZoomButtonIcon();
    if (data.empty()) {
        DrawEmptyState();
        return;
    }
    const std::vector<int> values = GetHorizontalLineValues(data, zoomedOut);
    const std::vector<std::string> dates = GetVerticalLineValues(data);
    const std::vector<float> ys = SpawnHorizontalLines(values);
    const std::vector<float> xs = SpawnVerticalLines(dates, range);
    SpawnDots(data, values, ys, xs);
    ConnectDots();
}

void WordAmountGraph::ClearSpawned() {
    for (Node* n : spawned) {
        // Hidden before it is destroyed, so the old copy stops showing at once whenever the
        // removal itself takes effect.
        n->setActive(false);
        Node::destroy(n);
    }
    spawned.clear();
    dotPositions_.clear();
    if (lineRenderer) {
        lineRenderer->points.clear();
        lineRenderer->node()->setActive(false);
    }
}

// The icon shows what a tap will do, not the present state: zoom in while zoomed out, and the
// reverse.
void WordAmountGraph::UpdateZoomButtonIcon() {
    if (zoomInIcon) zoomInIcon->setActive(zoomedOut);
    if (zoomOutIcon) zoomOutIcon->setActive(!zoomedOut);
}

// Zoomed out, or without data, the scale is fixed from 0 to the maximum. Otherwise it is fitted to
// the data: amounts from 3200 to 4700 give bottom 3000, top 5000 and step 500, so five lines,
// provided the maximum is not below 5000.
std::vector<int> WordAmountGraph::GetHorizontalLineValues(const Data& data, bool isZoomedOut) {
    std::vector<int> out;
    if (isZoomedOut || data.empty()) {
        for (int v = 0; v <= ZoomedOutMaxWordAmount; v += ZoomedOutStep) out.push_back(v);
        return out;
    }
    int lo = data.front().second, hi = data.front().second;
    for (const auto& [date, amount] : data) {
        lo = std::min(lo, amount);
        hi = std::max(hi, amount);
    }
    // Negative amounts count as zero here, so the scale does not start below zero.
    lo = std::max(lo, 0);
    // Rounded down to a whole thousand, 3999 giving 3000, and held at 9000 however large the
    // amounts are.
    const int bottom = std::min(lo / 1000 * 1000, 9000);
    // Goes to the next thousand even from an exact one, so 4000 gives 5000 and the highest dot
    // keeps some room above it, until the maximum caps it.
    const int top = std::min(std::min(std::max(hi, 0), ZoomedOutMaxWordAmount) / 1000 * 1000 + 1000, ZoomedOutMaxWordAmount);
    const int span = top - bottom;
    // Keeps the number of lines moderate: a span of 1000 gives six lines, 3000 gives seven. The
    // steps divide whole thousands evenly, so the last line falls on such a top, and SpawnDots
    // takes that last value as the end of the scale.
    const int step = span <= 1000 ? 200 : span <= 3000 ? 500 : 1000;
    for (int v = bottom; v <= top; v += step) out.push_back(v);
    return out;
}

std::vector<std::string> WordAmountGraph::GetVerticalLineValues(const Data& data) {
    std::vector<std::string> out;
    out.reserve(data.size());
    for (const auto& [date, amount] : data) out.push_back(dateText(date));
    return out;
}

std::vector<std::string> WordAmountGraph::FormatVerticalLabels(const std::vector<std::string>& dates, WordAmountGraphRange range,
                                                               const std::string& today) {
    switch (range) {
        case WordAmountGraphRange::single:
        case WordAmountGraphRange::week_6:
        case WordAmountGraphRange::week_12: return FormatWeekLabels(dates, today);
        case WordAmountGraphRange::month: return FormatMonthLabels(dates, today);
        case WordAmountGraphRange::season: return FormatSeasonLabels(dates, today);
        case WordAmountGraphRange::year: return FormatYearLabels(dates, today);
    }
    // Reached only by a range value outside the listed ones; the dates then stay as they are.
    return dates;
}

// Gives the day, with the month added at the first date shown of each month. For 2024/03/12,
// 2024/03/05 and 2024/02/27, none of them today, the labels are 12, then 05 with month 3, then 27
// with month 2.
std::vector<std::string> WordAmountGraph::FormatWeekLabels(const std::vector<std::string>& dates, const std::string& today) {
    std::vector<std::string> out(dates.size());
    std::set<std::pair<int, int>> months;
    // Oldest first, so that each month's first date shown carries the month.
    for (size_t k = dates.size(); k-- > 0;) {
        // Today's label replaces day and month and does not mark its month as shown.
        if (dates[k] == today) {
            out[k] = engine::Localization::get("Statistic/ThisWeek");
            continue;
        }
        const Ymd d = parse(dates[k]);
        char day[8];
        std::snprintf(day, sizeof day, "%02d", d.day);
        // The insert succeeds only for a year and month not met before. With the year in the key,
        // the same month of two years is named twice.
        if (months.insert({d.year, d.month}).second)
            out[k] = engine::Localization::formatText("{0}\n{1}{2}",
                                                      {day, std::to_string(d.month), engine::Localization::get("Statistic/Month")});
        else
            out[k] = day;
    }
    return out;
}

// January carries the year on a second line, so 2024/01/31 becomes 1 over 2024 while 2023/12/31 is
// just 12. Today is tested first and wins even in January.
std::vector<std::string> WordAmountGraph::FormatMonthLabels(const std::vector<std::string>& dates, const std::string& today) {
    std::vector<std::string> out;
    for (const std::string& s : dates) {
        const Ymd d = parse(s);
        if (s == today) out.push_back(engine::Localization::get("Statistic/ThisMonth"));
        else if (d.month == 1) out.push_back("1\n" + std::to_string(d.year));
        else out.push_back(std::to_string(d.month));
    }
    return out;
}

std::vector<std::string> WordAmountGraph::FormatSeasonLabels(const std::vector<std::string>& dates, const std::string& today) {
    std::vector<std::string> out;
    for (const std::string& s : dates) {
        const Ymd d = parse(s);
        if (s == today) out.push_back(engine::Localization::get("Statistic/ThisSeason"));
        else if (d.month <= 3) out.push_back("Q1\n" + std::to_string(d.year));
        else out.push_back("Q" + std::to_string((d.month - 1) / 3 + 1));
    }
    return out;
}

std::vector<std::string> WordAmountGraph::FormatYearLabels(const std::vector<std::string>& dates, const std::string& today) {
    std::vector<std::string> out;
    for (const std::string& s : dates) {
        char year[8];
        std::snprintf(year, sizeof year, "%04d", parse(s).year);
        out.push_back(s == today ? engine::Localization::get("Statistic/ThisYear") : std::string(year));
    }
    return out;
}

// Where an amount lies between the scale's ends: 4000 on a scale from 3000 to 5000 gives 0.5.
// Amounts below the bottom give 0, those over the top 1, and a scale without height gives 0
// instead of dividing by zero.
float WordAmountGraph::AmountFraction(int amount, int bottom, int top) {
    if (amount < bottom || top <= bottom) return 0;
    const float f = float(std::min(amount, top) - bottom) / float(top - bottom);
    return std::clamp(f, 0.0f, 1.0f);
}

// Copies are made in reverse, but the result keeps the order of values: the first height belongs
// to the lowest value. A copy that could not be made leaves 0 in its place, so the indices still
// match.
std::vector<float> WordAmountGraph::SpawnHorizontalLines(const std::vector<int>& values) {
    std::vector<Node*> lines(values.size(), nullptr);
    // The largest value first: the layout stacks from the top.
    for (size_t k = values.size(); k-- > 0;) {
        Node* n = horizontalLineTemplate.copy();
        if (!n) continue;
        if (auto* l = n->getComponentInChildren<Label>(true)) l->setText(Utilities::FormatQuantity(values[k]));
        spawned.push_back(n);
        lines[k] = n;
    }
    // The positions are read right below, so the layout has to run now; otherwise the new copies
    // would not yet have their places.
    if (horizontalLineTemplate.parent) LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform::of(horizontalLineTemplate.parent));
    std::vector<float> ys;
    for (Node* n : lines) ys.push_back(n ? RectTransform::of(n)->worldCenter().y : 0);
    return ys;
}

std::vector<float> WordAmountGraph::SpawnVerticalLines(const std::vector<std::string>& dates, WordAmountGraphRange range) {
    const std::string today = todayText();
    const std::vector<std::string> labels = FormatVerticalLabels(dates, range, today);
    const bool korean = engine::Localization::currentLanguage() == "ko";
    std::vector<Node*> lines(dates.size(), nullptr);
    // The oldest date first: the layout runs left to right.
    for (size_t k = dates.size(); k-- > 0;) {
        Node* n = verticalLineTemplate.copy();
        if (!n) continue;
        if (auto* l = n->getComponentInChildren<Label>(true)) {
            l->setText(labels[k]);
            // Today's label is made smaller in Korean, except in the year range. The others get
            // 36, the size verticalLine builds them with.
            l->fontSize = korean && dates[k] == today && range != WordAmountGraphRange::year ? 30 : 36;
        }
        spawned.push_back(n);
        lines[k] = n;
    }
    if (verticalLineTemplate.parent) LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform::of(verticalLineTemplate.parent));
    // Again in the order of dates, so the first entry is the newest date and lies furthest right.
    std::vector<float> xs;
    for (Node* n : lines) xs.push_back(n ? RectTransform::of(n)->worldCenter().x : 0);
    return xs;
}

void WordAmountGraph::SpawnDots(const Data& data, const std::vector<int>& values, const std::vector<float>& ys,
                                const std::vector<float>& xs) {
    if (values.empty() || ys.empty()) return;
    const int bottom = values.front(), top = values.back();
    // The ends are the centres of the lowest and highest lines, not the edges of the area. With
    // lines at 200 and 600, a fraction of 0.5 puts the dot at 400.
    const float y0 = ys.front(), y1 = ys.back();
    Node* first = nullptr;
    for (size_t p = 0; p < data.size() && p < xs.size(); ++p) {
        const int amount = data[p].second;
        const float f = AmountFraction(amount, bottom, top);
        const Vec2 world{xs[p], y0 + (y1 - y0) * f};
        Node* n = dotTemplate.copy();
        if (!n) continue;
        spawned.push_back(n);
        if (!first) first = n;
        auto* rt = RectTransform::of(n);
        // The lines hang under other parents than the dots, so positions are passed in world space
        // and turned into the dot parent's own space here.
        if (auto* parent = RectTransform::of(n->parent())) rt->anchoredPosition = parent->worldToLocalPoint(world);
        // The newest and the oldest dot show their amount all the time, above the dot. Those
        // between alternate, odd ones below and even ones above, which keeps neighbouring amounts
        // apart.
        const bool visible = p == 0 || p + 1 == data.size();
        const bool above = visible || p % 2 == 0;
        SetDotLabel(n, amount, above, visible);
        // Dots between the ends reveal their amount by a tap. The end dots get no listener, so a
        // tap cannot hide theirs.
        if (!visible) {
            if (auto* toggle = n->getComponentInChildren<Toggle>(true)) {
                toggle->setIsOnWithoutNotify(false);
                // The dot is destroyed at the next Draw, so the listener keeps a handle to it and
                // looks the labels up again when it fires.
                engine::Handle<Node> dotNode(n);
                toggle->onValueChanged.add([this, dotNode, above](bool on) {
                    Node* d = dotNode.get();
                    if (!d) return;
                    const std::vector<Label*> labels = labelsOf(d);
                    // Must pick the same label as SetDotLabel did, since only that one was given
                    // the amount.
                    if (!labels.empty()) labels[labels.size() >= 2 && !above ? 1 : 0]->node()->setActive(on);
                    SoundService::get().playClick();
                });
            }
        }
        // Recorded only for dots that were made, so the polyline passes over a missing one.
        dotPositions_.push_back(world);
    }
    // Today's dot pulses.
    if (first)
        for (size_t i = 0; i < first->childCount(); ++i)
            if (Node* h = first->child(i); h->name() == "Highlight") {
                h->setActive(true);
                h->localScale = {0.8f, 0.8f, 1};
                // Swings without end between scale 0.8 and 1.25, taking 0.9 seconds each way.
                tween(engine::tweenScale(h, 1.25f, 0.9f)).setLoops(-1, engine::LoopType::Yoyo);
            }
}

// Writes the amount even when the label stays hidden, so that a later tap only has to show it.
// With two labels, the one on the other side is switched off.
void WordAmountGraph::SetDotLabel(Node* n, int amount, bool above, bool visible) {
    const std::vector<Label*> labels = labelsOf(n);
    if (labels.empty()) return;
    Label* used = labels.front();
    if (labels.size() >= 2) {
        used = above ? labels[0] : labels[1];
        (above ? labels[1] : labels[0])->node()->setActive(false);
    }
    used->setText(Utilities::FormatQuantity(amount));
    used->node()->setActive(visible);
}

// One point makes no line, so below two the polyline is hidden. Otherwise the dots' world
// positions are turned into its own space, in the order they were placed.
void WordAmountGraph::ConnectDots() {
    if (!lineRenderer) return;
    lineRenderer->points.clear();
    if (dotPositions_.size() < 2) {
        lineRenderer->node()->setActive(false);
        return;
    }
    lineRenderer->node()->setActive(true);
    auto* rt = lineRenderer->rectTransform();
    for (const Vec2& w : dotPositions_) lineRenderer->points.push_back(rt->worldToLocalPoint(w));
}

// Draws the full scale and a single date line for today, without dots. It forces the zoomed-out
// state whatever was asked for, and so has to update the icon again after Draw already did.
void WordAmountGraph::DrawEmptyState() {
    zoomedOut = true;
    UpdateZoomButtonIcon();
    std::vector<int> values;
    for (int v = 0; v <= ZoomedOutMaxWordAmount; v += ZoomedOutStep) values.push_back(v);
    SpawnHorizontalLines(values);
    SpawnVerticalLines({todayText()}, WordAmountGraphRange::single);
}
