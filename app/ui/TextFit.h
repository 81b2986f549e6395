#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}

// Keeps closing punctuation off the start of a line in the label on the same
// node: the layout carries the character before the mark over with it.
class TextFit : public engine::Component {
public:
    void awake() override;
    std::string typeName() const override { return "TextFit"; }
};

// Gives a label the interface language's font: labels that name no language
// of their own follow the current one, so a label that was pinned to another
// language (a copied prefab, an earlier screen) is unpinned.
struct LocaleFontApplier {
    static void ApplyFont(engine::ui::Label* label);
};
