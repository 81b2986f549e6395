#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

// The turtle game's treasure: three closed boxes hiding 25, 50 and 100 fruit
// in a new order each time. The picked box pays (through `grant`, which
// stores the fruit and the day's stamp), its lid pops, every amount shows and
// the window's close button comes.
class TreasureScript : public engine::Component {
public:
    // Under `parent`; `closeButton` is the window's, shown after the pick.
    static TreasureScript* create(engine::Node* parent, engine::Node* closeButton);

    std::array<engine::ui::Button*, 3> Buttons{};
    std::array<engine::ui::Image*, 3> ButtonImages{};
    std::array<engine::Node*, 3> AmountGOs{};
    std::array<engine::ui::Label*, 3> NumTexts{};
    std::array<engine::ui::Image*, 3> NumImages{};
    // The badge behind the picked amount, and behind the other two.
    std::array<engine::Color, 2> colors{engine::Color(1.0f, 0.82f, 0.25f), engine::Color(0.85f, 0.83f, 0.77f)};
    std::array<int, 3> reward_nums{};
    engine::ui::Label* FeedBackText = nullptr;
    engine::ui::CanvasGroup* FeedBackCG = nullptr;
    engine::ui::Image* OpenBoxTrans = nullptr;
    engine::ui::CanvasGroup* SelectTextCG = nullptr;
    engine::Node* CloseButton_Success_GO = nullptr;
    // Stores the amount; false when nothing was stored.
    std::function<bool(int amount)> grant;
    int picked = -1;

    void Pick(int j);
    void ShowAllAmountGOs(int my_index);

    void start() override;
    std::string typeName() const override { return "TreasureScript"; }

private:
    void setUp();
    bool setUp_ = false;
};
