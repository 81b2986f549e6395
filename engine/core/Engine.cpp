/*
 * Drives the frame loop and owns what lives through it: the clock, scenes, routines, services,
 * delayed calls and the lists of components and systems. step() is the centre: it advances time,
 * drains posted work, runs the phases and component callbacks in a fixed order, then carries out
 * the queued destroys. Callbacks may add or remove entries while a list is being walked, so a
 * removed component or system leaves a null in its slot, and new components wait in pending_ until
 * mergePending sorts them in. run() repeats step() and asks restSeconds() how long to rest between
 * frames.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Ids count up for the whole process, one per service type, since serviceId keeps each in a
// static. Every engine indexes its own services_ with the same ids.
size_t Engine::nextServiceId() {
    static size_t n = 0;
    return n++;
}

Engine::Engine(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    static uint64_t engines = 0;
    serial_ = ++engines;
    if (g_current) Log::tagged(LogLevel::Warning, "Engine", "a second engine replaces the current one");
    g_current = this;
    // The first frame's delta is measured from here.
    lastMono_ = clock_->monotonicSeconds();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    scenes_ = std::make_unique<SceneManager>();
    components_.reserve(1024);
    pending_.reserve(256);
}

Engine::~Engine() {
    // Set before any teardown, so isQuitting() already reads true inside onDestroy.
    quitting_ = true;
    // Scenes go first, so components can still reach services in onDestroy.
    scenes_->clearAll();
    routines_->stopEverything();
    delayed_.clear();
    // Newest first. A service that reaches another as it goes may make that
    // one again (a lazily made service): it is taken down too.
    while (!serviceOrder_.empty()) {
        const size_t id = serviceOrder_.back();
        serviceOrder_.pop_back();
        // The slot is emptied before the destructor runs, so a service asked for again meanwhile
        // is made anew and puts its id back on serviceOrder_ for this loop to take. An id whose
        // slot is already null passes through harmlessly.
        std::unique_ptr<Service> dying = std::move(services_[id]);
        dying.reset();
    }
    scenes_.reset();
    routines_.reset();
    // When a newer engine has taken over, that one stays current.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) {
        Log::tagged(LogLevel::Error, "Engine", "no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// Returns 0 when it refuses the call; real ids start at 1. A negative delay counts as 0, and the
// due time is in game time, so a timeScale of 0 holds it back.
uint64_t Engine::callAfter(Component* owner, double seconds, std::function<void()> fn) {
    if (!owner || !owner->alive() || !fn) return 0;
    const uint64_t id = ++nextCallId_;
    delayed_.push_back({id, Handle<Component>(owner), time_.time + std::max(0.0, seconds), time_.frameCount, std::move(fn)});
    return id;
}

// Only empties the function. The entry itself goes at the next runDelayedCalls, and pendingCalls()
// counts it until then.
void Engine::cancelCall(uint64_t id) {
    for (auto& c : delayed_)
        if (c.id == id) c.fn = nullptr;
}

void Engine::runDelayedCalls() {
    // Calls made while these run wait for a later frame; the list may grow meanwhile.
    const size_t count = delayed_.size();
    // Due functions are moved out and run after the list is compacted, because one that calls
    // callAfter would grow delayed_ and could invalidate the reference held in the loop.
    std::vector<std::function<void()>> due;
    size_t kept = 0;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        DelayedCall& c = delayed_[i];
        const bool dead = !c.fn || !c.owner;
        // A call made in frame 10 with no delay has reached its due time at once, yet waits for
        // frame 11 because madeInFrame must be below frameCount.
        const bool ready = !dead && i < count && c.madeInFrame < time_.frameCount && time_.time >= c.due;
        if (ready) due.push_back(std::move(c.fn));
        else if (!dead) {
            if (kept != i) delayed_[kept] = std::move(c);
            ++kept;
        }
    }
    delayed_.resize(kept);
    for (auto& fn : due) fn();
}

void Engine::addSystem(Phase phase, System* system) {
    auto& list = systems_[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), system) == list.end()) list.push_back(system);
}

// Nulls the slots instead of erasing them, so a system may be removed during runPhase without
// shifting the ones still to come.
void Engine::removeSystem(System* system) {
    for (auto& list : systems_) std::replace(list.begin(), list.end(), system, static_cast<System*>(nullptr));
}

void Engine::runPhase(Phase p) {
    auto& list = systems_[static_cast<int>(p)];
    // The size is read again on each turn: a system added to this phase by another's onPhase still
    // gets its turn in this pass.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->onPhase(p);
}

void Engine::registerComponent(Component* c) {
    c->sequence_ = ++sequence_;
    // executionOrder() is read once here and stored, so the sort in mergePending compares fixed
    // values.
    c->order_ = c->executionOrder();
    c->inEngineList_ = true;
    pending_.push_back(c);
    ++hierarchyVersion_;
}

void Engine::unregisterComponent(Component* c) {
    if (!c->inEngineList_) return;
    c->inEngineList_ = false;
    ++hierarchyVersion_;
    for (auto* list : {&components_, &pending_}) {
        auto it = std::find(list->begin(), list->end(), c);
        if (it != list->end()) {
            *it = nullptr;
            componentsDirty_ = true;
        }
    }
}

// Nulls must be removed before the insertions, since the comparison reads through the pointers.
// The result is sorted by order, then by sequence: into orders 0 and 5, a new component of order 0
// goes after the old 0 and before the 5.
void Engine::mergePending() {
    if (componentsDirty_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        pending_.erase(std::remove(pending_.begin(), pending_.end(), nullptr), pending_.end());
        componentsDirty_ = false;
    }
    if (pending_.empty()) return;
    for (Component* c : pending_) {
        auto pos = std::upper_bound(components_.begin(), components_.end(), c, [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
        });
        components_.insert(pos, c);
    }
    pending_.clear();
}

void Engine::queueDestroy(Node* n) { destroyNodes_.push_back(n); }
void Engine::queueDestroy(Component* c) { destroyComponents_.push_back(c); }

void Engine::runDestroys() {
    // Destroy callbacks may destroy more; those go in the same pass.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Callbacks queue further destroys into the lists just emptied, while this pair is walked
        // undisturbed.
        destroyingNodes_.swap(destroyNodes_);
        destroyingComponents_.swap(destroyComponents_);
        for (auto& h : destroyingComponents_) {
            Component* c = h.get();
            // A component queued twice is destroyed once: markDead makes its second handle read
            // empty.
            if (!c || !c->node_) continue;
            Node* n = c->node_;
            routines_->stopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            // onDisable comes before onDestroy, and markDead after both, so handles to the
            // component still resolve inside its own callbacks.
            if (c->awoken_) c->onDestroy();
            unregisterComponent(c);
            c->markDead();
            auto& list = n->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        // A node freed with an ancestor earlier in the list reads empty here.
        for (auto& h : destroyingNodes_)
            if (Node* n = h.get()) Node::destroyImmediate(n);
        destroyingNodes_.clear();
        destroyingComponents_.clear();
    }
}

void Engine::step() {
    const double now = clock_->monotonicSeconds();
    double dt = now - lastMono_;
    lastMono_ = now;
    if (dt < 0) dt = 0;
    // With the default cap, a stall of 2 seconds counts as 1/3 of a second; at a timeScale of 0.5,
    // game time then moves by 1/6.
    time_.unscaledDeltaTime = std::min(dt, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    frameRequested_ = false;
    ++time_.frameCount;  // counts from 1 for the first frame; a wait begun in frame N resumes in N+1 at the earliest

    mainThread_.drain();
    scenes_->advance();
    runPhase(Phase::Input);
    runPhase(Phase::Tweens);
    runDelayedCalls();

    // The only merge in the frame. Components registered by the callbacks below stay in pending_
    // and get their start in a later frame, so components_ keeps its size during these loops.
    mergePending();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    // A separate pass, so every start() due this frame has run before the first update().
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
    routines_->resumeFrame();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
    runPhase(Phase::Layout);
    runPhase(Phase::Render);
    routines_->resumeEndOfFrame();
    runPhase(Phase::EndOfFrame);
    runDestroys();

    if (quitRequested_ && !quitting_) {
        // Set first, so the quit callbacks go out once and see isQuitting() as true; run() and
        // stepFrames() stop on the same flag.
        quitting_ = true;
        forEachLiveComponent([](Component* c) { c->onApplicationQuit(); });
    }
}

// With a clock that is not a ManualClock, dt is ignored and real time is measured.
void Engine::stepManual(double dt) {
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->advance(dt);
    step();
}

void Engine::stepFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitting_; ++i) stepManual(dt);
}

double Engine::restSeconds() const {
    double rest = kRestHeartbeat;
    for (const auto& list : systems_)
        for (const System* s : list)
            if (s) rest = std::min(rest, s->secondsUntilNeeded());
    rest = std::min(rest, routines_->secondsUntilReady());
    // A component's delayed call wakes the loop when it is due.
    for (const DelayedCall& c : delayed_) {
        if (!c.fn || !c.owner) continue;
        const double left = c.due - time_.time;
        if (left <= 0) return 0;
        // Converts game time to real time: 0.2 seconds left at a timeScale of 2 is 0.1 seconds of
        // rest. At scale 0 the call cannot come due, so it sets no limit.
        if (time_.timeScale > 0) rest = std::min(rest, left / time_.timeScale);
    }
    // Less than a frame away: a plain frame reaches it.
    return rest < 1.0 / 60 ? 0 : rest;
}

void Engine::run(int fps, const std::function<void(double)>& wait) {
    using namespace std::chrono;
    const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / std::max(fps, 1)));
    auto next = steady_clock::now();
    while (!quitting_) {
        step();
        const double rest = restSeconds();
        if (rest > 0) {
            // Nothing moves: rest until the next timer or an event.
            if (wait) wait(rest);
            else std::this_thread::sleep_for(duration<double>(rest));
            next = steady_clock::now();
            continue;
        }
        next += frame;
        const auto now = steady_clock::now();
        // At 60 fps, four frames are about 67 ms; a smaller lag is made up by shorter sleeps.
        if (next < now - frame * 4) next = now;  // fell behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
}

void Engine::broadcast(void (Component::*cb)(bool), bool value) {
    // The targets are gathered before the first callback, since one that adds a component would
    // grow pending_ during the walk.
    std::vector<Component*> targets;
    forEachLiveComponent([&](Component* c) { targets.push_back(c); });
    for (Component* c : targets)
        if (c->alive()) (c->*cb)(value);
}

void Engine::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    broadcast(&Component::onApplicationPause, paused);
    if (!paused) lastMono_ = clock_->monotonicSeconds();  // time away is not a frame
}

void Engine::setFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    broadcast(&Component::onApplicationFocus, focused);
}

void Engine::requestQuit() { quitRequested_ = true; }

}  // namespace engine
