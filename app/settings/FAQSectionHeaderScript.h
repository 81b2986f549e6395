/*
 * Declares a list row whose label starts null: build creates it, and SetTitle may be called only
 * after that.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}

// A category's header row in the help list.
class FAQSectionHeaderScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "FAQSectionHeader";
    // Also the height build gives the row's root.
    static constexpr float kHeight = 130;
    static engine::Node* build(engine::Node* parent, float width);
    void SetTitle(const std::string& title);
    engine::ui::Label* titleText = nullptr;
    std::string typeName() const override { return "FAQSectionHeaderScript"; }
};
