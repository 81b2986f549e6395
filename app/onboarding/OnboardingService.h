#pragma once

#include "engine/core/Engine.h"

// The onboarding subsystem's facade, as the hub calls it. The orchard tour
// is not built yet: without it the call does nothing.
class OnboardingService : public engine::Service {
public:
    // The orchard tour opens for the first time (its turtle greets the learner).
    virtual void setTurtleIntroFirst() {}

    static OnboardingService& get() { return engine::serviceOrDefault<OnboardingService>(); }
};
