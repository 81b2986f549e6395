#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

namespace studio_detail {
// "OrvantaGames.GlobalTimer": the full type name with dots, as object names show it.
template <class T>
std::string dottedTypeName() {
    std::string name = engine::fullTypeName<T>();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}
template <class T>
std::string describe(T* t) {
    return t->node()->name() + " (" + dottedTypeName<T>() + ")";
}
}  // namespace studio_detail

// Shared instance of a component: found among the active objects of the
// loaded scenes, or made on an object that survives scene loads.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = instance.get()) return t;
        std::lock_guard lock(lockObj);
        if (T* t = instance.get()) return t;
        auto& e = engine::Engine::current();
        auto found = e.findObjectsOfType<T>();
        instance = found.empty() ? nullptr : found.front();
        if (found.size() == 1) {
            engine::Log::info("[Singleton] " + studio_detail::describe(instance.get()) + " was created");
        } else if (found.size() >= 2) {
            engine::Log::error("[Singleton] " + studio_detail::dottedTypeName<T>() + " already has " +
                               std::to_string(found.size()) + " in the scene");
        } else {
            engine::Node* node = engine::Node::create("Singleton_" + studio_detail::dottedTypeName<T>());
            instance = node->addComponent<T>();
            engine::Node::dontDestroyOnLoad(node);
            engine::Log::warning("[Singleton] Use Lazy Initialization\n" + studio_detail::describe(instance.get()) +
                                 " was created and will survive scene loads");
        }
        return instance.get();
    }

    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

protected:
    // Recorded only; the next request after a destruction finds or makes a new one.
    void onDestroy() override { applicationIsQuitting = true; }

private:
    static inline engine::Handle<T> instance;
    static inline std::mutex lockObj;
    static inline bool applicationIsQuitting = false;
};
