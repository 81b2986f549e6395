#pragma once
#include <string>

#include "app/studio/Scripts/Components/nObjectPool/PoolQueue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace OrvantaGames {

// A pool of plain scene objects made from one prefab: idle copies wait
// inactive under the pool root; handed-out ones are active.
class ObjectPool : public engine::Component {
public:
    engine::Node* poolRoot = nullptr;
    std::string templatePrefab;
    int initailSize = 20;
    bool autoInit = false;
    bool stayTransform = true;

    void Init() { Init(templatePrefab, initailSize); }
    void Init(const std::string& prefab, int size);
    engine::Node* ReUse(engine::Vec3 position, float rotationZ);
    // The component on the copy; std::logic_error "Object doesn't contain given Components" without one.
    template <class T>
    T* ReUse(engine::Vec3 position, float rotationZ) {
        engine::Node* n = ReUse(position, rotationZ);
        T* t = n ? n->getComponent<T>() : nullptr;
        if (!t) throw std::logic_error("Object doesn't contain given Components");
        return t;
    }
    void Recovery(engine::Node* recovery);
    void Recovery(engine::Node* recovery, float sec);
    void RecoveryAll();
    bool isReachPoolMax() const { return queue_.idleCount() <= 0; }
    int Count() const { return queue_.idleCount(); }

    void awake() override;

private:
    engine::Node* NewOne();
    void park(engine::Node* n);
    PoolQueue<engine::Node> queue_;
};

}  // namespace OrvantaGames
