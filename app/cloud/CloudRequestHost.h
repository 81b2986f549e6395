#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Hosts the requests that must outlive any screen (logins, the real-time
// upload, deletions, reports): one component on a node kept across scene
// loads, made on first use.
class CloudRequestHost : public engine::Component {
public:
    static CloudRequestHost& get();
    static void run(engine::Routine routine);
    // On `host` (a dialog: the request stops with it), else on the run's host.
    static void runOn(engine::Component* host, engine::Routine routine);
    // The live host's instance id, 0 when there is none: a request started on a
    // host that has since gone will never answer.
    static int currentId();
};
