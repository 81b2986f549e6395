#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Label;
class RecyclingList;
class Toggle;
}  // namespace engine::ui

// The widget demo: three buttons that report on a status line, a toggle, a
// word with its phonetics, a paragraph that wraps, a link and a list of
// 1,000 recycled rows. Scene "Demo".
class DemoScreen : public engine::Component {
public:
    static constexpr int kRowCount = 1000;
    // Builds the screen as a new root node and returns it.
    static engine::Node* build();
    static void registerScene();

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "DemoScreen"; }

private:
    void applyTexts();
    engine::ui::Label* status_ = nullptr;
    engine::ui::RecyclingList* list_ = nullptr;
    std::string lastPressed_;
    int languageSubscription_ = 0;
};
