/*
 * Creates, hands out and takes back copies of one prefab. Init builds the model and the root and
 * sends the first copies through Recovery, so they start in the same state as returned ones. ReUse
 * takes the oldest idle copy, or makes one when none is left, so the pool has no upper limit.
 */
#include "app/studio/Scripts/Components/nObjectPool/nObjectPool.h"

#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"

namespace {
// Moves a node while keeping its world pose: a world rotation of 90 under a parent at 30 becomes a
// local 60.
void placeUnder(engine::Node* n, engine::Node* parent) {
    const engine::Vec3 world = n->worldPosition();
    const float rot = n->worldRotationZ();
    n->setParent(parent);
    n->setWorldPosition(world);
    n->localRotationZ = rot - (n->parent() ? n->parent()->worldRotationZ() : 0.0f);
}
}  // namespace

void nObjectPool::awake() {
    if (autoInit) Init();
}

bool nObjectPool::Init(const std::string& templatePrefab, int size) {
    engine::Node* model = engine::Prefabs::instantiate(templatePrefab);
    PoolableObject* p = model ? model->getComponent<PoolableObject>() : nullptr;
    if (!p) {
        engine::Log::error("[PoolManager] " + templatePrefab + " makes no poolable object");
        if (model) engine::Node::destroy(model);
        return false;
    }
    poolableObject = templatePrefab;
    initailSize = size;
    // The model component's instance id becomes the key, and each copy gets the same one, which is
    // how the manager leads a copy back here.
    poolKey_ = p->instanceId();
    p->SetPoolKey(poolKey_);
    poolRoot = engine::Node::create("Pool_" + model->name() + "_" + std::to_string(poolKey_));
    if (stayTransform) {
        placeUnder(poolRoot, node());
    } else {
        poolRoot->setParent(node());
    }
    // The model waits inactive beside the copies; it is never handed out.
    model->setActive(false);
    placeUnder(model, node());
    template_ = model;
    for (int i = 0; i < initailSize; ++i)
        if (PoolableObject* copy = NewOne()) Recovery(copy);
    return true;
}

PoolableObject* nObjectPool::NewOne() {
    engine::Node* model = template_.get();
    engine::Node* n = model ? engine::Prefabs::instantiate(poolableObject) : nullptr;
    PoolableObject* p = n ? n->getComponent<PoolableObject>() : nullptr;
    if (!p) return nullptr;
    n->setWorldPosition(model->worldPosition());
    n->localRotationZ = model->worldRotationZ();
    p->SetPoolKey(poolKey_);
    return p;
}

PoolableObject* nObjectPool::ReUse(engine::Vec3 position, float rotationZ, engine::Node* parent) {
    PoolableObject* p = queue_.takeOldest();
    if (!p) p = NewOne();
    if (!p) return nullptr;
    engine::Node* n = p->node();
    placeUnder(n, parent);
    n->setWorldPosition(position);
    n->localRotationZ = rotationZ - (n->parent() ? n->parent()->worldRotationZ() : 0.0f);
    // Marked before OnReUse, so that a copy returned from inside that call is taken off the in-use
    // list again.
    queue_.markUsing(p);
    p->OnReUse();
    return p;
}

void nObjectPool::Recovery(PoolableObject* obj) {
    // A second return is ignored; queued twice, one copy could be handed to two callers.
    if (!obj || queue_.isIdle(obj)) return;
    // Queued before the steps below, so a return they set off finds the copy idle and stops.
    queue_.pushIdle(obj);
    placeUnder(obj->node(), poolRoot);
    obj->OnRecovery();
}

void nObjectPool::Recovery(PoolableObject* obj, float seconds) {
    engine::Handle<PoolableObject> h(obj);
    after(seconds, [this, h] {
        if (PoolableObject* o = h.get()) Recovery(o);
    });
}

void nObjectPool::RecoveryAll() {
    // RecoverSelf leads back to Recovery, which edits the in-use list; the queue walks a snapshot
    // for that reason.
    queue_.recoverAll(poolRoot ? poolRoot->name() : std::string(), [](PoolableObject* p) { p->RecoverSelf(); });
}
