/*
 * Opens the turtle sheet for a tapped walker and tells which walker it shows. The sheet's handle
 * lives in the run state, so all link objects share one sheet.
 */
#include "app/pets/TurtleSheetLink.h"

#include "app/core/RunState.h"
#include "app/pets/TurtleBottomModalScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace {
struct SheetSlot : engine::Service {
    engine::Handle<TurtleBottomModalScript> sheet;
};
}  // namespace

TurtleBottomModalScript* TurtleSheetLink::sheet() { return runState<SheetSlot>().sheet.get(); }

void TurtleSheetLink::Open(PetWalker& walker) {
    auto& slot = runState<SheetSlot>();
    // An empty handle leads to a new sheet. Without a panel it stays empty, and the next tap tries
    // again.
    if (!slot.sheet) {
        engine::Node* panel = HubService::get().bottomSheetPanel();
        if (!panel) {
            engine::Log::tagged(engine::LogLevel::Warning, "Pets", "No bottom sheet to show the turtle in.");
            return;
        }
        slot.sheet = TurtleBottomModalScript::create(panel);
    }
    slot.sheet->Open(walker);
}

// Gives nullptr when there is no sheet, when it is not shown, or when its walker reference is
// empty.
PetWalker* TurtleSheetLink::shown() const {
    TurtleBottomModalScript* s = sheet();
    return s && s->shown() ? s->petPathScript_ref.get() : nullptr;
}
