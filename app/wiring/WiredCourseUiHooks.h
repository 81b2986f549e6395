#pragma once
#include "app/wiring/WiredUiHooks.h"

// The hub's calls to the course window: the post-session gate asks whether a
// session is showing or over, and the quit and no-listening dialogs act on it.
class WiredCourseUiHooks : public WiredUiHooks {
public:
    bool courseActive() const override;
    bool courseEnded() const override;
    void closeCourseWithoutSaving() override;
    void switchToNoListening() override;
};
