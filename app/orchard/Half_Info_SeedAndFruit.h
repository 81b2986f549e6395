#pragma once
#include "engine/core/Component.h"
#include "app/core/RunState.h"

namespace engine::ui {
class Image;
class Label;
}

// What seeds or fruit are for, opened from the home screen's counters.
class Half_Info_SeedAndFruit : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Info_SeedAndFruit";
    // Which of the two to explain; set by the opener.
    static bool& isSeed() { return runState<Ask>().isSeed; }
    static engine::Node* build(engine::Node* parent, const std::string& key);

    const engine::ui::Image* icon() const { return icon_; }
    const engine::ui::Label* title() const { return title_; }

    void start() override;
    std::string typeName() const override { return "Half_Info_SeedAndFruit"; }

private:
    struct Ask : engine::Service {
        bool isSeed = true;
    };
    engine::ui::Image* icon_ = nullptr;
    engine::ui::Label* title_ = nullptr;
    engine::ui::Label* description_ = nullptr;
};
