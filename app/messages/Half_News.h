#pragma once
#include <array>

#include "app/core/GameManager.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class HalfWindowScript;

// What is new in this version ("news"), offered once per news version to a
// returning learner by the start-up popups. Closing it records the version
// as seen; only its button closes it.
class Half_News : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_News";
    static constexpr int Version = GameManager::kBuildNewsVersion;
    static constexpr int kLines = 6;
    static constexpr int kLinesOfThisVersion = 3;

    engine::ui::Button* QuitButton = nullptr;
    engine::ui::Label* title = nullptr;
    std::array<engine::ui::Label*, kLines> news{};
    std::array<engine::Node*, kLines> newsRows{};
    HalfWindowScript* halfWindowScript = nullptr;

    static engine::Node* build(engine::Node* parent);
    // The quit button: this version's news seen, as one store act.
    static void MarkSeen();

    void start() override;
    std::string typeName() const override { return "Half_News"; }
};
