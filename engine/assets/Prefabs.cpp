/*
 * Keeps one table of node-building functions by name and runs them at once or through the engine's
 * main-thread queue. The queued form returns a shared handle first, and the posted task later
 * fills in its instance and marks it done. The task holds that handle weakly, so a caller that
 * drops it cancels the build.
 */
#include "engine/assets/Prefabs.h"

#include "engine/core/Log.h"

namespace engine {

std::map<std::string, Prefabs::Factory>& Prefabs::factories() {
    // Built on the first call, so static initialisers in other files can register before main()
    // runs.
    static std::map<std::string, Factory> f;
    return f;
}

void Prefabs::registerFactory(const std::string& name, Factory factory) { factories()[name] = std::move(factory); }

bool Prefabs::has(const std::string& name) { return factories().count(name) > 0; }

Node* Prefabs::instantiate(const std::string& name, Node* parent) {
    auto it = factories().find(name);
    if (it == factories().end() || !it->second) {
        Log::tagged(LogLevel::Error, "Prefabs", "no prefab named \"" + name + "\"");
        return nullptr;
    }
    Node* n = it->second(parent);
    if (!n) Log::tagged(LogLevel::Error, "Prefabs", "prefab \"" + name + "\" built nothing");
    return n;
}

std::shared_ptr<PrefabHandle> Prefabs::instantiateAsync(const std::string& name, Node* parent) {
    auto h = std::make_shared<PrefabHandle>();
    Handle<Node> parentHandle(parent);
    // Tells a build that never had a parent from one whose parent is gone, since parentHandle is
    // empty in both cases.
    const bool hadParent = parent != nullptr;
    std::weak_ptr<PrefabHandle> weak = h;
    Engine::current().mainThread().post([weak, name, parentHandle, hadParent] {
        auto self = weak.lock();
        if (!self || self->released_) return;
        // The parent went away while we waited: nothing to build under.
        if (hadParent && !parentHandle) {
            Log::tagged(LogLevel::Warning, "Prefabs", "parent of \"" + name + "\" was destroyed before it was made");
        } else {
            self->instance_ = instantiate(name, parentHandle.get());
        }
        // Set after a failed build too: isDone() turns true while succeeded() stays false.
        self->done_ = true;
    });
    return h;
}

void PrefabHandle::release() {
    released_ = true;
    if (Node* n = instance_.get()) Node::destroy(n);
    instance_.reset();
}

}  // namespace engine
