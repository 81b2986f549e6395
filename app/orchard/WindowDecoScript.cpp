/*
 * Shows the Done button each time the bar is enabled and, on a tap, hides it before calling the
 * hub.
 */
#include "app/orchard/WindowDecoScript.h"

#include "app/ui/HubService.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

void WindowDecoScript::start() {
    if (!DoneButton) return;
    engine::Handle<WindowDecoScript> self(this);
    // The handle tests false once this component is gone, so a late click does nothing.
    DoneButton->onClick.add([self] {
        if (self) self->OnDone();
    });
}

void WindowDecoScript::onEnable() {
    if (DoneButton) DoneButton->node()->setActive(true);
}

void WindowDecoScript::OnDone() {
    if (DoneButton) DoneButton->node()->setActive(false);
    HubService::get().openHalf(kEditHalf);
}
