#pragma once
#include <string>

#include "app/studio/Scripts/Components/nObjectPool/PoolQueue.h"
#include "app/studio/Scripts/Components/nObjectPool/PoolableObject.h"
#include "engine/core/Math.h"

// One pool of copies of one template. A template is a prefab (a factory in
// the engine's prefab table, the stand-in for an asset outside the scenes);
// the pool keeps one instance of it, inactive, as the model whose name,
// position and rotation copies take.
class nObjectPool : public engine::Component {
public:
    engine::Node* poolRoot = nullptr;
    std::string poolableObject;  // the template's prefab name
    int initailSize = 3;
    bool autoInit = false;
    bool stayTransform = true;

    int poolKey() const { return poolKey_; }
    engine::Node* templateNode() const { return template_.get(); }

    void Init() { Init(poolableObject, initailSize); }
    // False (logged) when the prefab makes no PoolableObject.
    bool Init(const std::string& templatePrefab, int size);
    PoolableObject* ReUse(engine::Vec3 position, float rotationZ, engine::Node* parent = nullptr);
    template <class T>
    T* ReUse(engine::Vec3 position, float rotationZ, engine::Node* parent = nullptr) {
        PoolableObject* p = ReUse(position, rotationZ, parent);
        return p ? p->node()->getComponent<T>() : nullptr;
    }
    void Recovery(PoolableObject* obj);
    // After `seconds` of game time, unless this pool goes first.
    void Recovery(PoolableObject* obj, float seconds);
    bool isReachPoolMax() const { return queue_.idleCount() <= 0; }
    void RecoveryAll();
    int Count() const { return queue_.idleCount(); }

    void awake() override;

private:
    PoolableObject* NewOne();
    int poolKey_ = 0;
    engine::Handle<engine::Node> template_;
    PoolQueue<PoolableObject> queue_;
};
