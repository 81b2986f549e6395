#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// The last row of the help list: a line for a learner whose question found
// no answer (or, after a search found nothing, that it found nothing) and
// the button to the contact form.
class FAQContactFooterScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "FAQContactFooter";
    static constexpr float kHeight = 460;
    static engine::Node* build(engine::Node* parent, float width);
    void Init();
    void SetNoSearch(bool isNoSearch);
    engine::ui::Button* contactButton = nullptr;
    engine::Node* noAnswer = nullptr;
    engine::Node* noSearch = nullptr;
    std::string typeName() const override { return "FAQContactFooterScript"; }

private:
    bool initialised_ = false;
};
