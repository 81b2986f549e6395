#pragma once
#include "engine/native/SystemBars.h"

namespace engine {

// A desktop window has no system bars to style.
class NullSystemBars final : public SystemBars {
public:
    void apply() override {}
};

}  // namespace engine
