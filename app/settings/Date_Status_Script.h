#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}

// One day cell of the profile calendar: a marker per state and the day's
// number, coloured by its state.
class Date_Status_Script : public engine::Component {
public:
    engine::Node* NotYetGO = nullptr;
    engine::Node* YesGO = nullptr;
    engine::Node* NoGO = nullptr;
    engine::Node* NoYesterdayGO = nullptr;
    engine::ui::Label* dateText = nullptr;
    engine::ui::Label* dateTextAnimation = nullptr;
    // Plays when activated: the rain falling on the mended day.
    engine::Node* reclaimAnimation = nullptr;

    static constexpr float kWidth = 140, kHeight = 124;
    static Date_Status_Script* build(engine::Node* parent, const std::string& name);

    // -1 (anything outside 0..3) padding, 0 future, 1 checked in, 2 missed,
    // 3 yesterday missed and repairable.
    void SetStatus(int status, const std::string& text);
    void PlayReclaimAnimation();
    std::string typeName() const override { return "Date_Status_Script"; }
};
