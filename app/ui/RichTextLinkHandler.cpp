#include "app/ui/RichTextLinkHandler.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

void RichTextLinkHandler::awake() {
    if (!richTextLabel) richTextLabel = getComponent<engine::ui::Label>();
    // Labels let taps through by default; this one must catch them to find its links.
    if (auto* l = richTextLabel.get(); l && l->node() == node()) l->raycastTarget = true;
}

void RichTextLinkHandler::onPointerClick(engine::ui::PointerEvent& e) {
    engine::ui::Label* label = richTextLabel.get();
    if (!label) return;
    const int link = label->linkAt(e.position);
    const auto& links = label->layout().links;
    if (link < 0 || link >= static_cast<int>(links.size())) return;
    const std::string id = links[link].id;  // a listener may change the text
    OnLinkClick.invoke(id);
}
