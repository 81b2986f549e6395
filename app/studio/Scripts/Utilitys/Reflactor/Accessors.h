/*
 * Gives callers a uniform way to call methods and to read and write members on type-erased
 * objects. Properties and fields share one interface, so code that only moves values need not know
 * which it holds. The implementations prepare their callables in the constructor and borrow the
 * member's description instead of copying it.
 */
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/studio/Scripts/Utilitys/Reflactor/Reflection.h"

namespace OrvantaGames {

class IAccessor {
public:
    // Virtual so that deleting an accessor through the interface destroys the members of its real
    // class.
    virtual ~IAccessor() = default;
    virtual Object GetValue(const Object& instance) const = 0;
    virtual void SetValue(const Object& instance, const Object& value) const = 0;
};

class IMethodInvoker {
public:
    virtual ~IMethodInvoker() = default;
    virtual Object Invoke(const Object& instance, const std::vector<Object>& parameters) const = 0;
};

// The raw instance pointer for a member of `declaring`: none for a static
// member; a cast error for an object of another type.
void* instanceFor(const MemberInfo& m, const Object& instance);

class MethodInvoker : public IMethodInvoker {
public:
    explicit MethodInvoker(const MethodInfo& methodInfo);
    Object Invoke(const Object& instance, const std::vector<Object>& parameters) const override;
    const MethodInfo& methodInfo() const { return MethodInfo_; }

private:
    std::function<Object(const Object&, const std::vector<Object>&)> m_invoker;
    // Borrowed, so the description must live at least as long as the invoker.
    const MethodInfo& MethodInfo_;
};

class PropertyAccessor : public IAccessor {
public:
    explicit PropertyAccessor(const PropertyInfo& propertyInfo);
    Object GetValue(const Object& instance) const override;
    void SetValue(const Object& instance, const Object& value) const override;
    const PropertyInfo& propertyInfo() const { return PropertyInfo_; }

private:
    // Empty when the property cannot be read.
    std::function<Object(const Object&)> m_getter;
    // Null when the property cannot be written; SetValue then throws std::logic_error.
    std::unique_ptr<MethodInvoker> m_setMethodInvoker;
    // Kept as a member because m_setMethodInvoker holds a reference to it; it is filled only for
    // writable properties.
    MethodInfo setMethod_;
    const PropertyInfo& PropertyInfo_;
};

class FieldAccessor : public IAccessor {
public:
    explicit FieldAccessor(const FieldInfo& fieldInfo);
    Object GetValue(const Object& instance) const override;
    // A plain write through the field's description (not cached).
    void SetValue(const Object& instance, const Object& value) const override;
    const FieldInfo& fieldInfo() const { return fieldInfo_; }

private:
    // Always set, since fields have no readability test as properties do.
    std::function<Object(const Object&)> m_getter;
    const FieldInfo& fieldInfo_;
};

}  // namespace OrvantaGames
