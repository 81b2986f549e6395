#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "app/studio/Scripts/Utilitys/Reflactor/Accessors.h"

namespace OrvantaGames {

template <class TKey, class TValue>
class ICacheFactory {
public:
    virtual ~ICacheFactory() = default;
    virtual TValue Create(TKey key) = 0;
};

template <class TKey, class TValue>
class IReflactorCache {
public:
    virtual ~IReflactorCache() = default;
    virtual TValue Get(TKey key) = 0;
};

using AccessorPtr = std::shared_ptr<const IAccessor>;
using InvokerPtr = std::shared_ptr<const IMethodInvoker>;

class PropertyAccessorFactory : public ICacheFactory<const PropertyInfo*, AccessorPtr> {
public:
    AccessorPtr Create(const PropertyInfo* key) override { return std::make_shared<PropertyAccessor>(*key); }
};
class FieldAccessorFactory : public ICacheFactory<const FieldInfo*, AccessorPtr> {
public:
    AccessorPtr Create(const FieldInfo* key) override { return std::make_shared<FieldAccessor>(*key); }
};
class MethodInvokerFactory : public ICacheFactory<const MethodInfo*, InvokerPtr> {
public:
    InvokerPtr Create(const MethodInfo* key) override { return std::make_shared<MethodInvoker>(*key); }
};

// Made once per key, for any thread: hits share a read lock; a miss takes
// the write lock, looks again and creates. The lock is not recursive: a
// Create that asks the same cache again is refused with an error.
template <class TKey, class TValue>
class ReflectorCache : public IReflactorCache<TKey, TValue> {
public:
    TValue Get(TKey key) override {
        if (writer() == this) throw std::logic_error("Recursive read lock acquisitions not allowed in this mode.");
        {
            std::shared_lock read(m_rwLock);
            if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        }
        std::unique_lock write(m_rwLock);
        if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        struct Mark {
            Mark(const void* c) { writer() = c; }
            ~Mark() { writer() = nullptr; }
        } mark(this);
        TValue v = Create(key);  // an error leaves nothing stored and releases the lock
        m_cache.emplace(key, v);
        return v;
    }

protected:
    virtual TValue Create(TKey key) = 0;

private:
    static const void*& writer() {
        thread_local const void* w = nullptr;
        return w;
    }
    std::map<TKey, TValue> m_cache;
    std::shared_mutex m_rwLock;
};

// The factories the caches use, read anew at every miss. The caches hold
// accessors of member descriptions, which are fixed for the process (like
// the types), so they and their factories are process-wide and shared by
// every engine run; replace them before concurrent use begins.
class CacheFactories {
public:
    static std::shared_ptr<ICacheFactory<const MethodInfo*, InvokerPtr>>& MethodInvokerFactory();
    static std::shared_ptr<ICacheFactory<const PropertyInfo*, AccessorPtr>>& PropertyAccessorFactory();
    static std::shared_ptr<ICacheFactory<const FieldInfo*, AccessorPtr>>& FieldAccessorFactory();
};

class FieldAccessorCache : public ReflectorCache<const FieldInfo*, AccessorPtr> {
protected:
    AccessorPtr Create(const FieldInfo* key) override { return CacheFactories::FieldAccessorFactory()->Create(key); }
};
class PropertyAccessorCache : public ReflectorCache<const PropertyInfo*, AccessorPtr> {
protected:
    AccessorPtr Create(const PropertyInfo* key) override {
        return CacheFactories::PropertyAccessorFactory()->Create(key);
    }
};
class MethodInvokerCache : public ReflectorCache<const MethodInfo*, InvokerPtr> {
protected:
    InvokerPtr Create(const MethodInfo* key) override { return CacheFactories::MethodInvokerFactory()->Create(key); }
};

class ReflectorCaches {
public:
    static std::shared_ptr<IReflactorCache<const MethodInfo*, InvokerPtr>>& MethodInvokerCache();
    static std::shared_ptr<IReflactorCache<const PropertyInfo*, AccessorPtr>>& PropertyAccessorCache();
    static std::shared_ptr<IReflactorCache<const FieldInfo*, AccessorPtr>>& FieldAccessorCache();
};

}  // namespace OrvantaGames
