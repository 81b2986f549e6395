#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Label;
}

// A label with one fixed text for Traditional and one for Simplified Chinese,
// chosen by the stored Chinese setting (GameManager::language) each time it
// is enabled. "\n" written in a text becomes a line break.
class languageController : public engine::Component {
public:
    std::string Mandarin;  // language 0
    std::string Chinese;   // language 1
    // Draw in the face of the chosen script, whatever the interface language.
    bool AssignScriptFace = true;
    engine::Handle<engine::ui::Label> theTextMP;

    void awake() override;
    void onEnable() override;
    void RefreshText();
    std::string typeName() const override { return "languageController"; }
};
