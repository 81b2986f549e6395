/*
 * Turns a screen's size into its class and then into the canvas scaling, margins and camera limits
 * that go with it. The class depends on the ratio alone, so turning a device keeps it; orientation
 * changes only the reference resolution and the side it is matched to.
 */
#include "app/ui/ScreenClass.h"

#include <algorithm>

float ScreenClasses::ratio(int width, int height) {
    // The floor of 1 keeps a screen with a zero side from dividing by zero: 0 x 0 gives 0 / 1 = 0
    // and counts as Tablet.
    const int lo = std::max(1, std::min(width, height));
    return float(std::max(width, height)) / float(lo);
}

ScreenClass ScreenClasses::classify(int width, int height) {
    // For example 2436 x 1125 gives 2.17 (Wide), 1920 x 1080 gives 1.78 (Tall) and 2048 x 1536
    // gives 1.33 (Tablet).
    const float r = ratio(width, height);
    if (r >= 2.0f) return ScreenClass::Wide;
    if (r < 1.55f) return ScreenClass::Tablet;
    return ScreenClass::Tall;
}

ScreenLayout ScreenClasses::layoutFor(int width, int height, bool noCutOut) {
    ScreenLayout l;
    l.ratio = ratio(width, height);
    l.screenClass = classify(width, height);
    const bool wide = l.screenClass == ScreenClass::Wide;
    // The test is strict, so a square screen takes the landscape branch.
    const bool portrait = width < height;
    if (portrait) {
        l.referenceResolution = wide ? engine::Vec2{1125, 2436} : engine::Vec2{1827, 2436};
        l.matchWidthOrHeight = 1;
    } else {
        l.referenceResolution = wide ? engine::Vec2{3045, 1125} : engine::Vec2{2436, 1827};
        l.matchWidthOrHeight = 0;
        if (wide) l.largerSize = 3045;
    }
    l.sideDistance = 60;
    switch (l.screenClass) {
        case ScreenClass::Wide:
            l.topDistance = noCutOut ? 60 : 140;
            l.downDistance = noCutOut ? 30 : 60;
            l.keepsCameraBounds = true;
            break;
        case ScreenClass::Tall:
            l.topDistance = 60;
            l.downDistance = 0;
            l.cameraMinX = -7.5f;
            break;
        case ScreenClass::Tablet:
            l.topDistance = 60;
            l.downDistance = 0;
            l.cameraMinX = -7.0f;
            break;
    }
    return l;
}
