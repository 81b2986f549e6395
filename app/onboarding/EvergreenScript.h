#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}
class HalfWindowScript;

// The evergreen introduction ("evergreenintro"): after the session that
// turned the learner's first plot evergreen, it says what an evergreen plot
// is. Its button is the only way out and marks it read, so it shows once;
// a learner who leaves the app before reading it meets it again at the next
// first evergreen.
class EvergreenScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_EverGreenIntro";
    engine::ui::Button* NextButton = nullptr;
    HalfWindowScript* window = nullptr;

    static engine::Node* build(engine::Node* parent, const std::string& key);
    void Next();

    void start() override;
    std::string typeName() const override { return "EvergreenScript"; }

private:
    bool done_ = false;
};
