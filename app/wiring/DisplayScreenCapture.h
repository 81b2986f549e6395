#pragma once
#include "app/native/ScreenCapture.h"

// The screen capture of the running display (window or off screen).
class DisplayScreenCapture : public ScreenCapture {
public:
    std::unique_ptr<Picture> capture() override;
};
