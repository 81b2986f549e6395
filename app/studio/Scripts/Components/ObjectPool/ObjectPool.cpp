/*
 * Keeps copies of one prefab and hands them out instead of making new ones each time. Init fills
 * the queue with inactive copies, ReUse takes the oldest idle one, poses and activates it, and
 * Recovery parks it again. An empty queue makes ReUse create another copy, so the pool can outgrow
 * its initial size.
 */
#include "app/studio/Scripts/Components/ObjectPool/ObjectPool.h"

#include <stdexcept>

#include "engine/assets/Prefabs.h"

namespace OrvantaGames {

void ObjectPool::awake() {
    if (autoInit) Init();
}

void ObjectPool::Init(const std::string& prefab, int size) {
    templatePrefab = prefab;
    initailSize = size;
    poolRoot = engine::Node::create("Pool_" + prefab);
    const engine::Vec3 world = poolRoot->worldPosition();
    poolRoot->setParent(node());
    // The position was read before reparenting, so this puts the root back where it was created.
    if (stayTransform) poolRoot->setWorldPosition(world);
    for (int i = 0; i < initailSize; ++i)
        if (engine::Node* n = NewOne()) park(n);
}

engine::Node* ObjectPool::NewOne() { return engine::Prefabs::instantiate(templatePrefab, poolRoot); }

void ObjectPool::park(engine::Node* n) {
    queue_.pushIdle(n);
    n->setActive(false);
    if (n->parent() != poolRoot) n->setParent(poolRoot);
}

engine::Node* ObjectPool::ReUse(engine::Vec3 position, float rotationZ) {
    engine::Node* n = queue_.takeOldest();
    if (!n) n = NewOne();
    if (!n) return nullptr;
    n->setWorldPosition(position);
    // The requested angle is in world terms: under a parent turned 30, a request for 90 is stored
    // as 60.
    n->localRotationZ = rotationZ - (n->parent() ? n->parent()->worldRotationZ() : 0.0f);
    n->setActive(true);
    queue_.markUsing(n);
    return n;
}

void ObjectPool::Recovery(engine::Node* recovery) {
    if (recovery) park(recovery);
}

void ObjectPool::Recovery(engine::Node* recovery, float sec) {
    // The handle lets the delayed call skip a copy that is gone by then.
    engine::Handle<engine::Node> h(recovery);
    after(sec, [this, h] {
        if (engine::Node* n = h.get()) Recovery(n);
    });
}

void ObjectPool::RecoveryAll() {
    queue_.recoverAll(poolRoot ? poolRoot->name() : std::string(), [this](engine::Node* n) { park(n); });
}

}  // namespace OrvantaGames
