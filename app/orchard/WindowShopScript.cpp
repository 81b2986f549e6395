/*
 * Runs a row of tabs by switching nodes on and off: start gives each button a handler with its own
 * index and opens tab 0, and later taps go through SelectTab, which puts every tab back to its
 * unselected look before it swaps in the chosen one.
 */
#include "app/orchard/WindowShopScript.h"

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace {
void show(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}
}  // namespace

void WindowShopScript::start() {
    engine::Handle<WindowShopScript> self(this);
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (!Buttons[i]) continue;
        show(Buttons[i]->node(), true);
        const int tab = static_cast<int>(i);
        // The handle is tested at each tap, so no handler relies on a bare this pointer.
        Buttons[i]->onClick.add([self, tab] {
            if (self) self->SelectTab(tab);
        });
    }
    for (engine::Node* n : ButtonImageGOs) show(n, false);
    for (engine::Node* n : Contents) show(n, false);
    SelectTab(0);
}

void WindowShopScript::SelectTab(int index) {
    // A tab the lists do not have selects nothing: the state stays whole.
    if (index < 0 || static_cast<size_t>(index) >= Buttons.size()) return;
    // Resetting everything first means the previous tab need not be known.
    for (engine::ui::Button* b : Buttons)
        if (b) show(b->node(), true);
    for (engine::Node* n : ButtonImageGOs) show(n, false);
    for (engine::Node* n : Contents) show(n, false);
    const auto i = static_cast<size_t>(index);
    if (Buttons[i]) show(Buttons[i]->node(), false);
    if (i < ButtonImageGOs.size()) show(ButtonImageGOs[i], true);
    if (i < Contents.size()) show(Contents[i], true);
    selected_ = index;
}
