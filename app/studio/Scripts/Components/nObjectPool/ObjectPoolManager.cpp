/*
 * Looks up pools by template name in two steps, from name to key and from key to pool handle, and
 * builds one when either step fails. A pooled object carries its pool's key, so that lookup starts
 * at the second step. The pools are components on the singleton's own node.
 */
#include "app/studio/Scripts/Components/nObjectPool/ObjectPoolManager.h"

#include "engine/core/Log.h"

nObjectPool* ObjectPoolManager::GetObjectPool(const std::string& templatePrefab, int defaultSize) {
    ObjectPoolManager* m = Instance();
    // A destroyed pool leaves a null handle behind, so the search falls through and the name is
    // mapped to a new pool's key.
    if (auto k = m->keyOfTemplate_.find(templatePrefab); k != m->keyOfTemplate_.end())
        if (auto it = m->PoolDict.find(k->second); it != m->PoolDict.end())
            if (nObjectPool* pool = it->second.get()) return pool;
    return m->CreateNewObjectPool(templatePrefab, defaultSize);
}

nObjectPool* ObjectPoolManager::GetObjectPool(const PoolableObject* copy) {
    ObjectPoolManager* m = Instance();
    if (copy)
        if (auto it = m->PoolDict.find(copy->poolKey()); it != m->PoolDict.end())
            if (nObjectPool* pool = it->second.get()) return pool;
    engine::Log::error("[PoolManager] " + (copy ? copy->node()->name() : std::string("none")) +
                       " was made by no pool");
    return nullptr;
}

PoolableObject* ObjectPoolManager::GetObject(const std::string& templatePrefab, engine::Vec3 position, float rotationZ,
                                             engine::Node* parent) {
    nObjectPool* pool = GetObjectPool(templatePrefab, DEFAULT_POOL_SIZE);
    return pool ? pool->ReUse(position, rotationZ, parent) : nullptr;
}

nObjectPool* ObjectPoolManager::CreateNewObjectPool(const std::string& templatePrefab, int size) {
    nObjectPool* pool = node()->addComponent<nObjectPool>();
    if (!pool->Init(templatePrefab, size)) {
        // The component exists before the prefab is checked, so a failed Init must take it off
        // again. Neither map has been touched yet, and the next request tries afresh.
        Component::destroy(pool);
        return nullptr;
    }
    engine::Log::info("[PoolManager][CreateNewPool] 創建新池: " + std::to_string(pool->poolKey()));
    PoolDict[pool->poolKey()] = pool;
    keyOfTemplate_[templatePrefab] = pool->poolKey();
    return pool;
}
