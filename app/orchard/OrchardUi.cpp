#include "app/orchard/OrchardUi.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

ui::Label* OrchardUi::centredLabel(engine::Node* parent, const std::string& name, const std::string& text, float size,
                                   engine::Color color, engine::Vec2 pos, float width) {
    ui::Label* l = ui::UiFactory::label(parent, name, text, size, color);
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->rectTransform()->sizeDelta = {width, size * 1.5f};
    l->rectTransform()->anchoredPosition = pos;
    return l;
}
