#pragma once
#include "app/ui/DownBubbleScript.h"

class BottomBubble;

// A bottom bubble's handle: the orchard sheet's drag and tap rules, closing
// its own bubble instead of the hub's sheet.
class BottomBubbleDrag : public DragBottomModalScript {
public:
    BottomBubble* bottomBubble = nullptr;

    void awake() override;
    std::string typeName() const override { return "BottomBubbleDrag"; }
};
