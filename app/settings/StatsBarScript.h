#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One day of the profile's seven-day chart: a bar of new words and one of
// reviewed words, both against the chart's axis maximum.
class StatsBarScript : public engine::Component {
public:
    static constexpr float kFullHeight = 400;  // the bar height of the axis maximum
    static constexpr float kWidth = 120;

    engine::ui::Image* image1 = nullptr;  // new words
    engine::ui::Image* image2 = nullptr;  // reviewed words
    engine::ui::Label* text_date = nullptr;
    int num1 = 0, num2 = 0;

    static StatsBarScript* build(engine::Node* parent, const std::string& name);

    void SetData(const std::string& txt, int newWords, int reviewWords);
    // Grows both bars over a second to their share of `total`.
    void Setup(int total);
    // A bar's height for `value` against `total`.
    static float HeightFor(int value, int total);
    void onDisable() override;
    std::string typeName() const override { return "StatsBarScript"; }
};
