#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
}

// The day-7 treasure: six boxes hiding 250 to 500 fruit in a new order each
// time; the picked box's amount is stored at once and all six are revealed.
class Treasure2Script : public engine::Component {
public:
    static Treasure2Script* create(engine::Node* parent);

    std::array<int, 6> reward_nums{};
    int picked = -1;

    void Pick(int j);
    engine::ui::Button* box(int j) const { return buttons_[j]; }
    engine::ui::Button* finishButton() const { return finish_; }
    const engine::ui::Label* feedback() const { return feedback_; }
    bool amountShown(int j) const;

    void start() override;
    std::string typeName() const override { return "Treasure2Script"; }

private:
    void ShowAllAmountGOs(int my_index);
    std::array<engine::ui::Button*, 6> buttons_{};
    std::array<engine::ui::Label*, 6> amounts_{};
    engine::ui::Label* caption_ = nullptr;
    engine::ui::Label* feedback_ = nullptr;
    engine::ui::Button* finish_ = nullptr;
};
