/*
 * Keeps one component alive to run request routines, and lends it to callers that have no host of
 * their own.
 */
#include "app/cloud/CloudRequestHost.h"

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace {
engine::Handle<CloudRequestHost>& instance() {
    static engine::Handle<CloudRequestHost> h;
    return h;
}
}  // namespace

CloudRequestHost& CloudRequestHost::get() {
    // Also makes a new host when the handle no longer points to a live one.
    if (!instance()) {
        engine::Node* n = engine::Node::create("CloudRequests");
        engine::Node::dontDestroyOnLoad(n);
        instance() = n->addComponent<CloudRequestHost>();
    }
    return *instance();
}

void CloudRequestHost::run(engine::Routine routine) { get().startRoutine(std::move(routine)); }

// Reads the handle directly, since get() would create a host just to answer the question.
int CloudRequestHost::currentId() { return instance() ? instance()->instanceId() : 0; }

void CloudRequestHost::runOn(engine::Component* host, engine::Routine routine) {
    if (host)
        host->startRoutine(std::move(routine));
    else
        run(std::move(routine));
}
