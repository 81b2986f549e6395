/*
 * Picks one of three sizes by the device code; a code other than 5, 2 or 1, or a node without a
 * label, leaves the font untouched.
 */
#include "app/ui/fontSizeHandler.h"

#include "app/core/GameManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

void fontSizeHandler::onEnable() {
    theText = getComponent<engine::ui::Label>();
    engine::ui::Label* label = theText.get();
    if (!label) return;
    float size;
    switch (GameManager::TheDevice) {
        case 5: size = size_Wide; break;
        case 2: size = size_Tall; break;
        case 1: size = size_Tablet; break;
        default: return;
    }
    label->maxSize = size;
    label->fontSize = size;
}
