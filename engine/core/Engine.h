#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class Node;

// The steps of one frame, in the order they run. Component callbacks and
// routines run between them (see Engine::step).
enum class Phase { Input, Tweens, Layout, Render, EndOfFrame, Count };

// A part of the engine that takes a turn in some phases of every frame.
class System {
public:
    virtual ~System() = default;
    virtual void onPhase(Phase phase) = 0;
    // Seconds of unscaled time until this system has work again: 0 while it
    // has work every frame, infinity while it has none. The loop rests until
    // the nearest of these, or until an event.
    virtual double secondsUntilNeeded() const { return kNeverNeeded; }
    static constexpr double kNeverNeeded = 1e300;
};

// Base of the engine services that modules add (tweens, web, UI, audio, ...).
class Service {
public:
    virtual ~Service() = default;
};

// Owns the loop, the clock, the scenes and the services. Exactly one engine
// is current at a time; tests make their own around a ManualClock.
class Engine {
public:
    explicit Engine(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    // Different for every engine made in this process (tests make many).
    uint64_t serial() const { return serial_; }
    static Engine* currentOrNull();

    Clock& clock() { return *clock_; }
    const FrameTime& time() const { return time_; }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    MainThreadQueue& mainThread() { return mainThread_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }

    // Runs one frame: posted work, scene loads and input; tweens; start and
    // update; routines; lateUpdate; layout; render; end-of-frame routines and
    // systems; deferred destroys.
    void step();
    // For a ManualClock: advance it by dt, then step (headless runs and tests).
    void stepManual(double dt = 1.0 / 60.0);
    void stepFrames(int frames, double dt = 1.0 / 60.0);
    // Real-time loop at `fps` until quit is requested. Between frames it
    // rests for restSeconds(), through `wait` when given (a display waits for
    // its events, returning early when one comes), else by sleeping.
    void run(int fps = 60, const std::function<void(double)>& wait = {});

    // How long the loop may rest after this frame before it steps again: 0
    // while something runs every frame (a tween, a routine waiting for a
    // frame or a condition, a system at work, a frame asked for, a change
    // just drawn), else the time to the nearest timer, delayed call, routine
    // wake-up or system's work, at most restHeartbeat so that components that poll the
    // clock in update still see it move.
    double restSeconds() const;
    // The next frame runs without rest (something on screen is about to move).
    void requestFrame() { frameRequested_ = true; }
    static constexpr double kRestHeartbeat = 0.25;

    void addSystem(Phase phase, System* system);
    void removeSystem(System* system);

    // A service of type S, made on first use and owned by the engine.
    template <class S>
    S& service() {
        const size_t id = serviceId<S>();
        if (id >= services_.size()) services_.resize(id + 1);
        if (!services_[id]) {
            services_[id] = std::make_unique<S>();
            serviceOrder_.push_back(id);
        }
        return static_cast<S&>(*services_[id]);
    }
    template <class S>
    S* findService() const {
        const size_t id = serviceId<S>();
        return id < services_.size() ? static_cast<S*>(services_[id].get()) : nullptr;
    }
    // Registers `impl` as the service S (an app's facade: S is the interface,
    // impl the subsystem's own implementation or a test's fake), replacing the
    // one before; null withdraws it. The engine owns it like its own services.
    template <class S>
    void provide(std::unique_ptr<S> impl) {
        const size_t id = serviceId<S>();
        if (id >= services_.size()) services_.resize(id + 1);
        if (!services_[id] && impl) serviceOrder_.push_back(id);
        services_[id] = std::move(impl);
    }

    // A call after `seconds` of game time that belongs to `owner`: it is
    // dropped, never run, once the owner is destroyed. Runs after the tweens
    // of a later frame, never inside the call that made it.
    uint64_t callAfter(Component* owner, double seconds, std::function<void()> fn);
    void cancelCall(uint64_t id);
    size_t pendingCalls() const { return delayed_.size(); }

    // Application events, as the platform reports them.
    void setPaused(bool paused);
    void setFocused(bool focused);
    bool paused() const { return paused_; }
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }

    // Live components on active nodes that are of type T (or derive from it).
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachLiveComponent([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        auto v = findObjectsOfType<T>();
        return v.empty() ? nullptr : v.front();
    }
    size_t componentCount() const { return components_.size() + pending_.size(); }
    // Calls f for each live component on an active node that is a T, without a list.
    template <class T, class F>
    void forEachObjectOfType(F&& f) const {
        forEachLiveComponent([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) f(t);
        });
    }
    // Moves whenever a component comes or goes or is switched, or a node is
    // switched or moved: lists made from the tree stay good while it stands.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void noteHierarchyChange() { ++hierarchyVersion_; }

private:
    friend class Component;
    friend class Node;
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void queueDestroy(Node* n);
    void queueDestroy(Component* c);
    void runDestroys();
    void mergePending();
    void runPhase(Phase p);
    void runDelayedCalls();
    template <class F>
    void forEachLiveComponent(F&& f) const;
    void broadcast(void (Component::*cb)(bool), bool value);

    static size_t nextServiceId();
    template <class S>
    static size_t serviceId() {
        static const size_t id = nextServiceId();
        return id;
    }

    std::shared_ptr<Clock> clock_;
    uint64_t serial_;
    FrameTime time_;
    double lastMono_ = 0;
    MainThreadQueue mainThread_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<size_t> serviceOrder_;
    std::vector<System*> systems_[static_cast<int>(Phase::Count)];
    struct DelayedCall {
        uint64_t id;
        Handle<Component> owner;
        double due;
        int64_t madeInFrame;
        std::function<void()> fn;
    };
    std::vector<DelayedCall> delayed_;
    uint64_t nextCallId_ = 0;

    std::vector<Component*> components_;  // sorted by (order, sequence)
    std::vector<Component*> pending_;     // added since the last merge
    bool componentsDirty_ = false;
    uint64_t sequence_ = 0;
    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<Handle<Node>> destroyingNodes_;
    std::vector<Handle<Component>> destroyingComponents_;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool frameRequested_ = false;
    uint64_t hierarchyVersion_ = 0;
};

template <class F>
void Engine::forEachLiveComponent(F&& f) const {
    for (Component* c : components_)
        if (c && c->alive() && c->node() && c->node()->activeInHierarchy()) f(c);
    for (Component* c : pending_)
        if (c && c->alive() && c->node() && c->node()->activeInHierarchy()) f(c);
}

}  // namespace engine

namespace engine {

// The service S registered with the current engine, or else S's defaults:
// an app facade's base class does nothing and answers "none", so a caller
// needs no check of its own. The defaults hold no state.
template <class S>
S& serviceOrDefault() {
    if (Engine* e = Engine::currentOrNull())
        if (S* s = e->findService<S>()) return *s;
    static S defaults;
    return defaults;
}

}  // namespace engine
