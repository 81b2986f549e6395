#pragma once
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine
class HalfWindowScript;

// The card that the generic dialogs share: a title, a body, a confirm button
// and, when asked, a stay button that closes the dialog. Built inactive.
struct HalfDialogLayout {
    engine::Node* root = nullptr;
    HalfWindowScript* window = nullptr;
    engine::ui::Label* title = nullptr;
    engine::ui::Label* subtitle = nullptr;
    engine::ui::Label* body = nullptr;
    engine::ui::Button* yes = nullptr;
    engine::ui::Button* no = nullptr;  // one of the window's close buttons
    engine::ui::Label* yesText = nullptr;
    engine::ui::Label* noText = nullptr;

    static HalfDialogLayout build(engine::Node* parent, const std::string& name, bool withNo);
    // The look every dialog's text shares: centred in its box, ink, kept
    // from opening a line with closing punctuation; titles in bold.
    static void styleText(engine::ui::Label* label, bool title);
};
