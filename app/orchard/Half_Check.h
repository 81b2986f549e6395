#pragma once
#include <array>

#include "app/orchard/CheckinRules.h"
#include "engine/core/Component.h"
#include "app/core/RunState.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}
class HalfWindowScript;
class Treasure2Script;

// The daily check-in dialog: the streak as a cycle of seven day slots; on
// days 1 to 6 Get gives 10 fruit, on day 7 it leads to the treasure page.
class Half_Check : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Check";
    // Open straight on the treasure page (the profile's check-in repair).
    static bool& treasureOnly() { return runState<Ask>().treasureOnly; }

    // The dialog as the hub instantiates it.
    static engine::Node* build(engine::Node* parent, const std::string& key);

    CheckinRules::Slots slots;
    int readyToCheckIndex = -1;

    void SetInfos();
    void GetFruit();
    void GoTreasure();
    bool slotTicked(int i) const;
    engine::ui::Button* getButton() const { return get_; }
    engine::ui::Button* treasureButton() const { return goTreasure_; }
    Treasure2Script* treasure() const { return treasure_; }
    const engine::ui::Label* explain() const { return explain_; }

    void start() override;
    std::string typeName() const override { return "Half_Check"; }

private:
    struct Ask : engine::Service {
        bool treasureOnly = false;
    };
    engine::Node* checkPage_ = nullptr;
    Treasure2Script* treasure_ = nullptr;
    HalfWindowScript* window_ = nullptr;
    engine::ui::Label* days_ = nullptr;
    engine::ui::Label* explain_ = nullptr;
    engine::ui::Label* hint_ = nullptr;
    std::array<engine::ui::Image*, 7> marks_{};
    std::array<engine::ui::Label*, 7> dayTexts_{};
    engine::ui::Image* sign_ = nullptr;
    engine::ui::Button* get_ = nullptr;
    engine::ui::Button* goTreasure_ = nullptr;
    engine::ui::Button* done_ = nullptr;
};
