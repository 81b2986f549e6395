/*
 * Records each request to style the system bars, so tests can count them.
 */
#pragma once
#include "engine/native/SystemBars.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeSystemBars final : public SystemBars {
public:
    CallRecorder calls;
    void apply() override { calls.record("apply"); }
};

}  // namespace engine
