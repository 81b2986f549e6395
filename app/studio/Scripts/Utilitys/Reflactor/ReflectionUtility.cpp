/*
 * Reads, writes, calls and filters members through their descriptions. The plain operations
 * resolve the instance with instanceFor and run the description's own callables, while the Fast
 * ones fetch an accessor or invoker from the process-wide caches and let it do the work. Those
 * caches are keyed by the description's address, so callers should pass the registered
 * description: a copy would get an entry of its own.
 */
#include "app/studio/Scripts/Utilitys/Reflactor/ReflectionUtility.h"

#include <algorithm>

namespace OrvantaGames {

std::string ReflectionUtility::GetMemberType(const MemberInfo& m) {
    if (m.kind == MemberKind::Method) throw std::logic_error("MemberInfo.GetMemberType only support for field or property");
    return m.memberType;
}

void ReflectionUtility::SetValue(const MemberInfo& m, const Object& obj, const Object& value) {
    // An empty `set` marks a read-only member, which gets the same error as a method.
    if (m.kind == MemberKind::Method || !m.set) throw std::logic_error("MemberInfo.SetValue only support for field or property");
    m.set(instanceFor(m, obj), value);
}

ReflectionUtility::GetValueResult ReflectionUtility::TryGetValue(const MemberInfo& m, const Object& forObject,
                                                                 const std::string& asType) {
    Object value;
    // A method or a write-only property leaves `value` none, and none is reported as a value
    // whatever asType says.
    if (m.kind != MemberKind::Method && m.get) value = m.get(instanceFor(m, forObject));
    if (value.isNone()) return {true, Object()};
    // The type matches by exact name or, for a registered object, by the name of one of its bases.
    // Numbers are not converted: an int asked for as "float" gives hasValue false.
    const bool matches = value.typeName() == asType ||
                         (value.isRef() && value.ref().type && [&] {
                             for (const TypeInfo* t = value.ref().type; t; t = t->base)
                                 if (t->name == asType) return true;
                             return false;
                         }());
    return matches ? GetValueResult{true, value} : GetValueResult{false, Object()};
}

std::vector<const MemberInfo*> ReflectionUtility::FilterWithAttribute(const std::vector<const MemberInfo*>& target,
                                                                      const std::string& attribute) {
    std::vector<const MemberInfo*> out;
    for (const MemberInfo* m : target)
        if (std::find(m->attributes.begin(), m->attributes.end(), attribute) != m->attributes.end()) out.push_back(m);
    return out;
}

Object ReflectionUtility::FastInvoke(const MethodInfo& m, const Object& instance, const std::vector<Object>& parameters) {
    return ReflectorCaches::MethodInvokerCache()->Get(&m)->Invoke(instance, parameters);
}

Object ReflectionUtility::FastGetValue(const PropertyInfo& p, const Object& instance, bool) {
    // FieldInfo and PropertyInfo are aliases of one struct, so the compiler cannot tell them apart
    // and `kind` has to choose the cache.
    const AccessorPtr accessor = p.kind == MemberKind::Field ? ReflectorCaches::FieldAccessorCache()->Get(&p)
                                                             : ReflectorCaches::PropertyAccessorCache()->Get(&p);
    return accessor->GetValue(instance);
}

void ReflectionUtility::FastSetValue(const PropertyInfo& p, const Object& instance, const Object& value) {
    if (p.kind == MemberKind::Field) {
        SetValue(p, instance, value);  // fields are written plainly, without the cache
        return;
    }
    ReflectorCaches::PropertyAccessorCache()->Get(&p)->SetValue(instance, value);
}

}  // namespace OrvantaGames
