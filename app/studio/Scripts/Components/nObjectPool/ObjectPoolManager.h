#pragma once
#include <map>
#include <string>

#include "app/studio/Scripts/Components/nObjectPool/nObjectPool.h"
#include "app/studio/Scripts/Singletons/ComponentSingleton.h"

// Finds or makes the pool of a template, and finds it again from any copy.
// The pools live on the registry's object, which survives scene loads and
// dies with the engine run, so each run starts without pools.
class ObjectPoolManager : public ComponentSingleton<ObjectPoolManager> {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The template's pool, made with `defaultSize` idle copies on first use;
    // nullptr (logged) for a prefab that makes no poolable object.
    static nObjectPool* GetObjectPool(const std::string& templatePrefab, int defaultSize = DEFAULT_POOL_SIZE);
    // The pool that made this copy; nullptr (logged) for an object no pool made.
    static nObjectPool* GetObjectPool(const PoolableObject* copy);
    static PoolableObject* GetObject(const std::string& templatePrefab, engine::Vec3 position, float rotationZ,
                                     engine::Node* parent = nullptr);
    template <class T>
    static T* GetObject(const std::string& templatePrefab, engine::Vec3 position, float rotationZ, engine::Node* parent) {
        nObjectPool* pool = GetObjectPool(templatePrefab, DEFAULT_POOL_SIZE);
        return pool ? pool->ReUse<T>(position, rotationZ, parent) : nullptr;
    }
    // At the template's own position and rotation.
    template <class T>
    static T* GetObject(const std::string& templatePrefab, engine::Node* parent) {
        nObjectPool* pool = GetObjectPool(templatePrefab, DEFAULT_POOL_SIZE);
        if (!pool) return nullptr;
        engine::Node* model = pool->templateNode();
        return pool->ReUse<T>(model->worldPosition(), model->worldRotationZ(), parent);
    }
    size_t poolCount() const { return PoolDict.size(); }

private:
    nObjectPool* CreateNewObjectPool(const std::string& templatePrefab, int size);
    std::map<int, engine::Handle<nObjectPool>> PoolDict;
    std::map<std::string, int> keyOfTemplate_;  // a template is stored and found under the same key
};
