#pragma once
#include "engine/core/Math.h"

// The three screen classes, told apart by the long side over the short side:
// tablets below 1.55, tall phones up to 2.0, wide (notched) phones from 2.0.
// The numbers are those the stored device class uses.
enum class ScreenClass { Tablet = 1, Tall = 2, Wide = 5 };

struct ScreenLayout {
    ScreenClass screenClass = ScreenClass::Tall;
    float ratio = 0;
    engine::Vec2 referenceResolution{1827, 2436};
    float matchWidthOrHeight = 1;
    float largerSize = 2436;
    float sideDistance = 60, topDistance = 60, downDistance = 0;
    float cameraMinX = -7.5f, cameraMaxX = 20.5f;  // tablets and tall phones only
    bool keepsCameraBounds = false;                // wide phones keep theirs
};

struct ScreenClasses {
    static float ratio(int width, int height);
    static ScreenClass classify(int width, int height);
    // The whole layout for a screen; `noCutOut` when the safe area is as tall as the screen.
    static ScreenLayout layoutFor(int width, int height, bool noCutOut);
};
