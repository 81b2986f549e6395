#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/WordAmountGraphHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Polyline;
}  // namespace engine::ui

// The learner's vocabulary curve: amount lines across, date lines down, a
// dot per point with its amount, a line through the dots and a zoom button
// between the curve fitted to the data and the whole 0 to 10,000 scale.
// Every drawing copies the inactive templates under their own parents, whose
// layouts place the lines; the dots are put where their date's line meets
// their amount. Used on any page that shows the learner's history.
class WordAmountGraph : public engine::Component {
public:
    static constexpr int ZoomedOutMaxWordAmount = 10000;
    static constexpr int ZoomedOutStep = 2000;

    // What a drawing copies: a maker of the object and the parent it goes
    // under (whose layout, if any, places the copies).
    struct Template {
        engine::Node* parent = nullptr;
        std::function<engine::Node*(engine::Node* parent)> make;
        engine::Node* copy() const { return parent && make ? make(parent) : nullptr; }
    };
    Template horizontalLineTemplate;  // a line with one label; copies stacked top to bottom
    Template verticalLineTemplate;    // a line with one label; copies left to right
    Template dotTemplate;             // labels above and below, a toggle, a highlight
    engine::ui::Polyline* lineRenderer = nullptr;
    engine::ui::Button* zoomButton = nullptr;
    engine::Node* zoomInIcon = nullptr;
    engine::Node* zoomOutIcon = nullptr;

    std::vector<engine::Node*> spawned;
    bool zoomedOut = false;

    // A graph of `size` layout units with its templates, under `parent`.
    static WordAmountGraph* build(engine::Node* parent, engine::Vec2 size);

    // Clears and redraws from the store.
    void SetGraph(bool isZoomedOut);
    void ToggleZoom();
    void DebugSetGraph() { SetGraph(zoomedOut); }
    // The drawing itself, for given points (today first) and range.
    void Draw(const WordAmountGraphHelper::GraphData& data, WordAmountGraphRange range, bool isZoomedOut);

    // The amount axis, bottom to top.
    static std::vector<int> GetHorizontalLineValues(const WordAmountGraphHelper::GraphData& data, bool isZoomedOut);
    // The point dates in data order, "yyyy/MM/dd".
    static std::vector<std::string> GetVerticalLineValues(const WordAmountGraphHelper::GraphData& data);
    // The date labels, in the order of `dates` (today first).
    static std::vector<std::string> FormatVerticalLabels(const std::vector<std::string>& dates, WordAmountGraphRange range,
                                                         const std::string& today);
    // Where an amount stands between the bottom (0) and the top line (1).
    static float AmountFraction(int amount, int bottom, int top);

    // The drawn dots' world positions, in data order.
    const std::vector<engine::Vec2>& dotPositions() const { return dotPositions_; }

    std::string typeName() const override { return "WordAmountGraph"; }

private:
    void ClearSpawned();
    void UpdateZoomButtonIcon();
    std::vector<float> SpawnHorizontalLines(const std::vector<int>& values);
    std::vector<float> SpawnVerticalLines(const std::vector<std::string>& dates, WordAmountGraphRange range);
    void SpawnDots(const WordAmountGraphHelper::GraphData& data, const std::vector<int>& values, const std::vector<float>& ys,
                   const std::vector<float>& xs);
    void SetDotLabel(engine::Node* dot, int amount, bool above, bool visible);
    void ConnectDots();
    void DrawEmptyState();

    static std::vector<std::string> FormatWeekLabels(const std::vector<std::string>& dates, const std::string& today);
    static std::vector<std::string> FormatMonthLabels(const std::vector<std::string>& dates, const std::string& today);
    static std::vector<std::string> FormatSeasonLabels(const std::vector<std::string>& dates, const std::string& today);
    static std::vector<std::string> FormatYearLabels(const std::vector<std::string>& dates, const std::string& today);

    std::vector<engine::Vec2> dotPositions_;
};
