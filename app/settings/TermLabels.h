#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Label;
}

// The labels of one screen bound to their terms: each shows its term in the
// interface language, and again in the new one whenever the language
// changes, so a screen left open follows the switch. `onRelocalised` runs
// after, for the texts a screen composes itself.
class TermLabels : public engine::Component {
public:
    std::function<void()> onRelocalised;

    // Shows `term` in `label` now and after every language change.
    void bind(engine::ui::Label* label, const std::string& term);
    // Every bound label re-reads its term, in the language's face.
    void relocalise();

    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "TermLabels"; }

private:
    std::vector<std::pair<engine::Handle<engine::ui::Label>, std::string>> terms_;
    int subscription_ = 0;
};
