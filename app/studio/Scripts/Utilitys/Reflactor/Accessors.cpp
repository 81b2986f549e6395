/*
 * Runs methods and reads or writes properties and fields through their descriptions, checking the
 * instance before its raw pointer is used. Property writes travel through a setter method built
 * here and a MethodInvoker; field writes go straight to the description. The stored callables keep
 * pointers to the descriptions, which must therefore outlive the accessors.
 */
#include "app/studio/Scripts/Utilitys/Reflactor/Accessors.h"

#include <typeinfo>

namespace OrvantaGames {

// The static test comes first, so a static member accepts even an empty instance. For the rest, an
// empty instance throws std::invalid_argument, and a non-reference or an unrelated type throws
// std::bad_cast.
void* instanceFor(const MemberInfo& m, const Object& instance) {
    if (m.isStatic) return nullptr;
    if (instance.isNone()) throw std::invalid_argument("Object reference not set to an instance of an object.");
    if (!instance.isRef()) throw std::bad_cast();
    const auto& r = instance.ref();
    if (!r.type || !r.type->derivesFrom(m.reflectedType)) throw std::bad_cast();
    return r.ptr;
}

MethodInvoker::MethodInvoker(const MethodInfo& methodInfo) : MethodInfo_(methodInfo) {
    // The address of a reference member is that of the caller's description, so the callable does
    // not depend on where this invoker lives.
    const MethodInfo* m = &MethodInfo_;
    m_invoker = [m](const Object& instance, const std::vector<Object>& parameters) {
        void* self = instanceFor(*m, instance);
        // Only too few arguments are refused; extra ones are passed along.
        if (parameters.size() < m->parameterTypes.size()) throw std::out_of_range("Index was outside the bounds of the array.");
        Object result = m->invoke(self, parameters);
        // A call that returns nothing gives the empty object.
        return m->memberType == "void" ? Object() : result;
    };
}

Object MethodInvoker::Invoke(const Object& instance, const std::vector<Object>& parameters) const {
    return m_invoker(instance, parameters);
}

PropertyAccessor::PropertyAccessor(const PropertyInfo& propertyInfo) : PropertyInfo_(propertyInfo) {
    const PropertyInfo* p = &PropertyInfo_;
    // For an unreadable property the getter stays empty, which is what GetValue tests before it
    // throws.
    if (p->canRead()) m_getter = [p](const Object& instance) { return p->get(instanceFor(*p, instance)); };
    if (p->canWrite()) {
        // The setter takes over the property's static flag and owning type, so instanceFor judges
        // a write by the same rules as a read.
        setMethod_.name = "set_" + p->name;
        setMethod_.kind = MemberKind::Method;
        setMethod_.memberType = "void";
        setMethod_.parameterTypes = {p->memberType};
        setMethod_.isStatic = p->isStatic;
        setMethod_.reflectedType = p->reflectedType;
        setMethod_.invoke = [p](void* self, const std::vector<Object>& args) {
            // args[0] exists because the invoker has already compared the argument count with the
            // single parameter type above.
            p->set(self, args[0]);
            return Object();
        };
        m_setMethodInvoker = std::make_unique<MethodInvoker>(setMethod_);
    }
}

Object PropertyAccessor::GetValue(const Object& instance) const {
    if (!m_getter) throw std::logic_error("Get method is not defined for this property.");
    return m_getter(instance);
}

void PropertyAccessor::SetValue(const Object& instance, const Object& value) const {
    if (!m_setMethodInvoker) throw std::logic_error("Set method is not defined for this property.");
    m_setMethodInvoker->Invoke(instance, {value});
}

FieldAccessor::FieldAccessor(const FieldInfo& fieldInfo) : fieldInfo_(fieldInfo) {
    const FieldInfo* f = &fieldInfo_;
    m_getter = [f](const Object& instance) { return f->get(instanceFor(*f, instance)); };
}

Object FieldAccessor::GetValue(const Object& instance) const { return m_getter(instance); }

void FieldAccessor::SetValue(const Object& instance, const Object& value) const {
    // The instance is checked on each write, and a static field gets a null pointer.
    fieldInfo_.set(instanceFor(fieldInfo_, instance), value);
}

}  // namespace OrvantaGames
