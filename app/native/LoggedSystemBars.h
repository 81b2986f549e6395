#pragma once
#include "engine/native/SystemBars.h"

// A desktop window has no system bars to style: each request is logged, so
// a maintainer sees it arrive at start and at every regained focus.
class LoggedSystemBars final : public engine::SystemBars {
public:
    void apply() override;
};
