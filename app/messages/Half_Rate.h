#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui
class HalfWindowScript;

// The rating prompt: asks whether the learner enjoys the app and, after a
// yes, offers the store page. It counts its shows in "rateShowCount"; 3 means
// the learner went to the store.
class Half_Rate : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Rate";
    static constexpr const char* kKey = "rate";
    static constexpr int kRatedShowCount = 3;
    static engine::Node* build(engine::Node* parent);

    // The open prompt; null when none is up.
    static inline Half_Rate* me = nullptr;

    engine::ui::CanvasGroup* AskContainer = nullptr;
    engine::ui::CanvasGroup* YesContainer = nullptr;
    engine::ui::CanvasGroup* NoContainer = nullptr;
    engine::ui::Button* GoYesButton = nullptr;
    engine::ui::Button* GoNoButton = nullptr;
    engine::ui::Button* RateButton = nullptr;
    std::vector<engine::ui::Button*> NoButtons;

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "Half_Rate"; }

private:
    void show(engine::ui::CanvasGroup* group);
    void hideAsk();
    HalfWindowScript* window_ = nullptr;
};
