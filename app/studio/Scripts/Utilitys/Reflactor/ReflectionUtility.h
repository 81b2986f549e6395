#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/studio/Scripts/Utilitys/Reflactor/Cache/ReflectorCache.h"

namespace OrvantaGames {

// Member operations by description, plain and through the shared caches.
class ReflectionUtility {
public:
    struct GetValueResult {
        bool hasValue = false;
        Object value;
    };

    // Field or property type; a method is refused with std::logic_error.
    static std::string GetMemberType(const MemberInfo& m);
    static void SetValue(const MemberInfo& m, const Object& obj, const Object& value);
    // A member holding none counts as a value; a method has none to read.
    static GetValueResult TryGetValue(const MemberInfo& m, const Object& forObject, const std::string& asType);
    // The members of `target` carrying the attribute `attribute`, in order.
    static std::vector<const MemberInfo*> FilterWithAttribute(const std::vector<const MemberInfo*>& target,
                                                             const std::string& attribute);

    static Object FastInvoke(const MethodInfo& m, const Object& instance, const std::vector<Object>& parameters);
    // `cache` has no effect: the cache is always used.
    static Object FastGetValue(const PropertyInfo& p, const Object& instance, bool cache = false);
    static void FastSetValue(const PropertyInfo& p, const Object& instance, const Object& value);
};

}  // namespace OrvantaGames
