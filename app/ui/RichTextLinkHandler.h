#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Label;
}

// Turns a tap on a <link="id"> of a rich-text label into OnLinkClick(id).
class RichTextLinkHandler : public engine::Component, public engine::ui::PointerClickHandler {
public:
    // The label on the same node when none is set.
    engine::Handle<engine::ui::Label> richTextLabel;
    engine::ui::Event<const std::string&> OnLinkClick;

    void awake() override;
    void onPointerClick(engine::ui::PointerEvent& e) override;
    std::string typeName() const override { return "RichTextLinkHandler"; }
};
