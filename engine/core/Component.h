#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Engine;

// Behaviour attached to a node. The engine calls, in order of a component's
// life: awake (once, when its node is first active), onEnable, start (before
// its first frame), update and lateUpdate each frame, onDisable, onDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // Components with a lower order run their frame callbacks first.
    virtual int executionOrder() const { return 0; }
    // Type name for logs; components may override with a friendlier one.
    virtual std::string typeName() const;

    template <class T>
    T* getComponent() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& h);
    void stopAllRoutines();

    // Runs `fn` after `seconds` of game time, unless this component is
    // destroyed first: a delayed call never reaches a dead owner, so `fn` may
    // use `this` freely. Unlike a routine it keeps running while the node is
    // inactive. Returns an id for cancelAfter (0 when nothing was scheduled).
    uint64_t after(double seconds, std::function<void()> fn);
    void cancelAfter(uint64_t id);
    // A tween, timer or sequence this component starts, tied to it: killed
    // once the component is destroyed, so onComplete and the other callbacks
    // may use `this` freely (onKill, which runs then, may not).
    // `tween(engine::tweenScale(node, 1, 0.2f)).onComplete([this] { ... })`.
    template <class T>
    T tween(T t) const {
        t.setOwner(*this);
        return t;
    }

    // Deferred: the component goes at the end of the frame.
    static void destroy(Component* c);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyPending_ = false;
    bool inEngineList_ = false;
    uint64_t sequence_ = 0;
    int order_ = 0;
};

}  // namespace engine

// Node's templates need the whole of Component, and Component::getComponent needs Node.
#include "engine/core/Node.h"
