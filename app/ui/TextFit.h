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
// language (a copied prefab, an earlier screen) is unpinned; a label pinned
// to a font face takes the face that the face's term names for the current
// language (assets/terms/ui-layout.json), and keeps a face without a term.
struct LocaleFontApplier {
    static void ApplyFont(engine::ui::Label* label);
};
