/*
 * Builds and edits the scene tree, and turns changes in it into component callbacks. Each node is
 * owned by one list, its parent's children or its scene's roots, and a move takes it out with
 * detach and puts it back with attachTo. Activity flows downward: setActive and setParent call
 * refreshActive, which stores the effective state and runs awake, onEnable or onDisable where it
 * changed. Destruction runs callbacks and marks objects dead in destroyTree first; the memory goes
 * later, when the owning pointer is dropped.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node* Node::create(std::string name, Node* parent) {
    std::unique_ptr<Node> owned(new Node(std::move(name)));
    Node* raw = owned.get();
    if (parent) {
        raw->attachTo(parent, parent->scene_, std::move(owned));
        // Under an inactive parent the new node starts inactive, so attach holds back awake for
        // its components until the branch is activated.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        Engine& e = Engine::current();
        raw->attachTo(nullptr, &e.scenes().active(), std::move(owned));
    }
    return raw;
}

Node::~Node() = default;

Scene* Node::scene() const { return scene_; }

// Only links the node and sets its scene. It neither removes the node from an old list nor updates
// its active state, so callers detach first and refresh afterwards where needed.
void Node::attachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self) {
    parent_ = parent;
    scene_ = scene;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else if (scene) {
        scene->roots_.push_back(std::move(self));
    }
    // A subtree moved to another scene (a load-surviving root) takes its children along.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->scene_ = scene;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
}

// Hands ownership to the caller: dropping the result frees the whole subtree. scene_ is left as it
// was, and nullptr means the node was not in its owner's list.
std::unique_ptr<Node> Node::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the node.
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

// An empty path returns this node. "arm/hand" looks for a child "arm", then for "hand" below it;
// among children of the same name the first live one wins, with no backtracking if the rest of the
// path fails there.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Node::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// If the effective state stays the same, nothing below can change either, so the walk stops there.
// Activation runs parents before children, deactivation children before parents. The loops use
// indexes because a callback may add children and reallocate the vector.
void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (Engine* e = Engine::currentOrNull()) e->noteHierarchyChange();
    if (now) {
        activateComponents();
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(true);
    } else {
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(false);
        deactivateComponents();
    }
}

void Node::activateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Tested for each component, since a callback of an earlier one may have switched the node
        // off.
        if (!c->alive() || !activeInHierarchy_) continue;
        if (!c->awoken_) {
            // The flag is set before the call, so that a nested activation from inside awake does
            // not run it a second time.
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && c->alive() && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

// Routines stop for disabled components too, while onDisable goes only to those whose onEnable has
// run.
void Node::deactivateComponents() {
    Engine* e = Engine::currentOrNull();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (e) e->routines().stopAll(c);  // routines die with their node's activity
        if (c->enabledCalled_ && c->alive()) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

// node_ and the engine registration are set before awake, so the callback can already reach its
// node. On an inactive node both callbacks wait for activateComponents.
void Node::attach(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->node_ = this;
    components_.push_back(std::move(owned));
    if (Engine* e = Engine::currentOrNull()) e->registerComponent(c);
    if (activeInHierarchy_ && !destroyed_) {
        c->awoken_ = true;
        c->awake();
        if (c->enabled_ && c->alive() && activeInHierarchy_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

// Local position, rotation and scale are kept, so the node usually shifts in world space. Moving
// between two active parents fires no enable or disable callbacks, because the effective state
// stays the same.
void Node::setParent(Node* newParent) {
    if (newParent == parent_ || newParent == this) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Scene* scene = newParent ? newParent->scene_ : scene_;
    if (Engine* e = Engine::currentOrNull()) e->noteHierarchyChange();
    std::unique_ptr<Node> self = detach();
    if (!self) return;
    attachTo(newParent, scene, std::move(self));
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    // The target is the index after the move. With A B C D, moving B to 3 first leaves A C D, then
    // inserts at 3 for A C D B. Clamping lets a huge index mean last.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

// Applies the parent's scale, then its rotation, then its position. With a parent at (10, 0),
// turned 90 degrees and scaled by 2, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vec3 Node::worldPosition() const {
    if (!parent_) return localPosition;
    const Vec3 ps = parent_->lossyScale();
    const float r = parent_->worldRotationZ() * kDegToRad;
    const float x = localPosition.x * ps.x, y = localPosition.y * ps.y;
    const Vec3 pw = parent_->worldPosition();
    return {pw.x + x * std::cos(r) - y * std::sin(r), pw.y + x * std::sin(r) + y * std::cos(r),
            pw.z + localPosition.z * ps.z};
}

// Undoes worldPosition in reverse order: subtract, rotate back, divide. World (10, 6) under the
// parent of that example gives (0, 6), (6, 0), then (3, 0). An axis with zero scale cannot be
// inverted and gets 0.
void Node::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    const Vec3 ps = parent_->lossyScale();
    const float r = -parent_->worldRotationZ() * kDegToRad;
    const Vec3 d = p - parent_->worldPosition();
    const float x = d.x * std::cos(r) - d.y * std::sin(r), y = d.x * std::sin(r) + d.y * std::cos(r);
    localPosition = {ps.x != 0 ? x / ps.x : 0, ps.y != 0 ? y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
}

Vec3 Node::lossyScale() const {
    Vec3 s = localScale;
    for (const Node* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// The sum is not wrapped: 270 under 180 gives 450.
float Node::worldRotationZ() const {
    float r = localRotationZ;
    for (const Node* p = parent_; p; p = p->parent_) r += p->localRotationZ;
    return r;
}

void Node::destroy(Node* n) {
    if (!n || n->destroyed_ || n->destroyPending_) return;
    n->destroyPending_ = true;
    if (Engine* e = Engine::currentOrNull()) e->queueDestroy(n);
}

void Node::destroyTree() {
    if (destroyed_) return;
    // Disable first, children before parents, then destroy callbacks.
    if (activeInHierarchy_) {
        for (auto& ch : children_) ch->refreshActive(false);
        deactivateComponents();
        activeInHierarchy_ = false;
    }
    // Set before the destroy callbacks, so that from here find skips this node, setActive ignores
    // it and attach no longer wakes new components.
    destroyed_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->destroyTree();
    Engine* e = Engine::currentOrNull();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (e) e->routines().stopAll(c);
        // A component that never awoke gets no onDestroy.
        if (c->awoken_) c->onDestroy();
        if (e) e->unregisterComponent(c);
        c->markDead();
    }
    markDead();
}

void Node::destroyImmediate(Node* n) {
    if (!n || n->destroyed_) return;
    // Callbacks run while the node is still linked, so they can use its parent and path.
    n->destroyTree();
    std::unique_ptr<Node> self = n->detach();
    // `self` frees the subtree here.
}

// Acts on the topmost ancestor, so passing a child keeps its whole tree. No callbacks run, since
// activity does not change.
void Node::dontDestroyOnLoad(Node* n) {
    if (!n) return;
    Node* root = n;
    while (root->parent_) root = root->parent_;
    Engine& e = Engine::current();
    if (root->scene_ == &e.scenes().persistent()) return;
    std::unique_ptr<Node> self = root->detach();
    if (self) root->attachTo(nullptr, &e.scenes().persistent(), std::move(self));
}

}  // namespace engine
