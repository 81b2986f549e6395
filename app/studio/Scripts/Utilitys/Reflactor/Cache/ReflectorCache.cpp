/*
 * Hands out the shared factories and caches for method invokers and for property and field
 * accessors. Each one is a function-local static, built on the first call and the same for every
 * caller. The functions return the shared pointer by reference, so assigning to the result
 * replaces the object for later calls.
 */
#include "app/studio/Scripts/Utilitys/Reflactor/Cache/ReflectorCache.h"

namespace OrvantaGames {

// The type needs its namespace in make_shared because the bare name would find this member
// function first.
std::shared_ptr<ICacheFactory<const MethodInfo*, InvokerPtr>>& CacheFactories::MethodInvokerFactory() {
    static std::shared_ptr<ICacheFactory<const MethodInfo*, InvokerPtr>> f = std::make_shared<OrvantaGames::MethodInvokerFactory>();
    return f;
}
std::shared_ptr<ICacheFactory<const PropertyInfo*, AccessorPtr>>& CacheFactories::PropertyAccessorFactory() {
    static std::shared_ptr<ICacheFactory<const PropertyInfo*, AccessorPtr>> f =
        std::make_shared<OrvantaGames::PropertyAccessorFactory>();
    return f;
}
std::shared_ptr<ICacheFactory<const FieldInfo*, AccessorPtr>>& CacheFactories::FieldAccessorFactory() {
    static std::shared_ptr<ICacheFactory<const FieldInfo*, AccessorPtr>> f = std::make_shared<OrvantaGames::FieldAccessorFactory>();
    return f;
}

// Code that copied the pointer before a replacement keeps using the old cache. First construction
// is thread-safe, but assigning a new one while others read it needs outside locking.
std::shared_ptr<IReflactorCache<const MethodInfo*, InvokerPtr>>& ReflectorCaches::MethodInvokerCache() {
    static std::shared_ptr<IReflactorCache<const MethodInfo*, InvokerPtr>> c = std::make_shared<OrvantaGames::MethodInvokerCache>();
    return c;
}
std::shared_ptr<IReflactorCache<const PropertyInfo*, AccessorPtr>>& ReflectorCaches::PropertyAccessorCache() {
    static std::shared_ptr<IReflactorCache<const PropertyInfo*, AccessorPtr>> c =
        std::make_shared<OrvantaGames::PropertyAccessorCache>();
    return c;
}
std::shared_ptr<IReflactorCache<const FieldInfo*, AccessorPtr>>& ReflectorCaches::FieldAccessorCache() {
    static std::shared_ptr<IReflactorCache<const FieldInfo*, AccessorPtr>> c = std::make_shared<OrvantaGames::FieldAccessorCache>();
    return c;
}

}  // namespace OrvantaGames
