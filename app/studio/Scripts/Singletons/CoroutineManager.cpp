/*
 * Finds or makes the one component that runs routines for other code, and starts progress tweens
 * on it. A request first checks for a quitting engine, then tries the cached handle, then searches
 * the scenes, and failing that builds a node that outlives scene loads. Destruction during
 * quitting sets a flag that makes later requests return null.
 */
#include "app/studio/Scripts/Singletons/CoroutineManager.h"

#include "app/studio/Scripts/Singletons/ComponentSingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"

engine::Handle<CoroutineManager> CoroutineManager::instance;
std::mutex CoroutineManager::lockObj;
bool CoroutineManager::applicationIsQuitting = false;
uint64_t CoroutineManager::quittingEngine = 0;

CoroutineManager* CoroutineManager::Instance() {
    engine::Engine* e = engine::Engine::currentOrNull();
    // The flag counts only for the engine whose serial was stored with it, so an engine started
    // later in the same process still gets a host.
    if (!e || (applicationIsQuitting && quittingEngine == e->serial()) || e->isQuitting()) {
        engine::Log::warning("[Singleton] Instance CoroutineManager have destroyed (Maybe application quit)");
        return nullptr;
    }
    if (CoroutineManager* c = instance.get()) return c;
    std::lock_guard lock(lockObj);
    // Another thread may have filled the handle while this one waited for the lock.
    if (CoroutineManager* c = instance.get()) return c;
    auto found = e->findObjectsOfType<CoroutineManager>();
    instance = found.empty() ? nullptr : found.front();
    if (found.size() == 1) {
        engine::Log::info("[Singleton] " + studio_detail::describe(instance.get()) + " was created");
    } else if (found.size() >= 2) {
        engine::Log::error("[Singleton] CoroutineManager already has " + std::to_string(found.size()) + " in the scene");
    } else {
        engine::Node* node = engine::Node::create("Singleton_CoroutineManager");
        instance = node->addComponent<CoroutineManager>();
        engine::Node::dontDestroyOnLoad(node);
        engine::Log::warning("[Singleton] Use Lazy Initialization\n" + studio_detail::describe(instance.get()) +
                             " was created and will survive scene loads");
    }
    return instance.get();
}

void CoroutineManager::onDestroy() {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e || e->isQuitting()) {
        applicationIsQuitting = true;
        quittingEngine = e ? e->serial() : 0;
    }
}

engine::RoutineHandle CoroutineManager::ProgressionTask(float duration, std::function<void(float)> progressAction,
                                                        EaseStyle easeType) {
    CoroutineManager* host = Instance();
    // Without a host the tween never starts, so progressAction is not called even once.
    if (!host) return {};
    return host->startRoutine(EaseUtility::To(0.0f, 1.0f, duration, easeType, std::move(progressAction)));
}
