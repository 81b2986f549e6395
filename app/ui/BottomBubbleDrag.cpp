/*
 * Gives the inherited handle a closeAction that closes its own bubble and does nothing once that
 * bubble is gone.
 */
#include "app/ui/BottomBubbleDrag.h"

#include "app/ui/BottomBubble.h"
#include "engine/core/Handle.h"

void BottomBubbleDrag::awake() {
    engine::Handle<BottomBubble> bubble(bottomBubble);
    closeAction = [bubble] {
        if (bubble) bubble->Close();
    };
}
