#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "app/studio/Scripts/Utilitys/Reflactor/TypeRegistry.h"

namespace OrvantaGames {

struct TypeInfo;

// A value read from or written to a member by name: nothing, a number, a
// text, a list, a dictionary (in its own key order) or a registered object.
class Object {
public:
    using List = std::vector<Object>;
    using Dict = std::vector<std::pair<Object, Object>>;
    // A registered object, not owned: it lives as long as what holds it.
    struct Ref {
        void* ptr = nullptr;
        const TypeInfo* type = nullptr;
        bool operator==(const Ref&) const = default;
    };

    Object() = default;
    Object(bool v) : v_(v) {}
    Object(int v) : v_(v) {}
    Object(float v) : v_(v) {}
    Object(double v) : v_(v) {}
    Object(const char* v) : v_(std::string(v)) {}
    Object(std::string v) : v_(std::move(v)) {}
    Object(List v) : v_(std::make_shared<List>(std::move(v))) {}
    Object(Dict v) : v_(std::make_shared<Dict>(std::move(v))) {}
    Object(Ref v) : v_(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_) || (isRef() && !ref().ptr); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(v_); }
    template <class T>
    const T& as() const {
        if (const T* p = std::get_if<T>(&v_)) return *p;
        throw std::bad_cast();
    }
    bool isRef() const { return is<Ref>(); }
    const Ref& ref() const { return as<Ref>(); }
    const List* list() const {
        auto* p = std::get_if<std::shared_ptr<List>>(&v_);
        return p ? p->get() : nullptr;
    }
    const Dict* dict() const {
        auto* p = std::get_if<std::shared_ptr<Dict>>(&v_);
        return p ? p->get() : nullptr;
    }
    // The name of the value's type ("int", "string", "list", "dictionary", a registered type's name).
    std::string typeName() const;
    // The value's own text: numbers as the shortest text that reads back,
    // booleans "True"/"False", a list or dictionary by its type name.
    std::string ToString() const;
    bool operator==(const Object& o) const;

private:
    std::variant<std::monostate, bool, int, float, double, std::string, std::shared_ptr<List>, std::shared_ptr<Dict>, Ref>
        v_;
};

enum class MemberKind { Field, Property, Method };

// One member of a registered type: what it is and the direct callables that
// read, write or call it (the registration's own lambdas; nothing is looked
// up by name at call time).
struct MemberInfo {
    std::string name;
    MemberKind kind = MemberKind::Field;
    std::string memberType;  // field or property type; a method's return type ("void" for none)
    std::vector<std::string> parameterTypes;
    bool isStatic = false;
    bool isPublic = true;
    const TypeInfo* reflectedType = nullptr;
    std::vector<std::string> attributes;  // attribute names, base attributes included
    std::function<Object(void*)> get;     // field, or property getter (empty: write-only)
    std::function<void(void*, const Object&)> set;  // field, or property setter (empty: read-only)
    std::function<Object(void*, const std::vector<Object>&)> invoke;  // method
    bool canRead() const { return static_cast<bool>(get); }
    bool canWrite() const { return static_cast<bool>(set); }
};
using FieldInfo = MemberInfo;
using PropertyInfo = MemberInfo;
using MethodInfo = MemberInfo;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<std::unique_ptr<MemberInfo>> members;  // in declaration order

    const MemberInfo* member(std::string_view n, MemberKind kind, bool publicOnly = false) const;
    bool derivesFrom(const TypeInfo* other) const;
};

// Boxing of C++ values into Objects and back; a registered class T boxes as a Ref.
template <class T>
const TypeInfo* typeOf();

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
Object box(T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, float> ||
                  std::is_same_v<U, double> || std::is_same_v<U, std::string>) {
        return Object(static_cast<const U&>(v));
    } else if constexpr (std::is_same_v<U, Object>) {
        return v;
    } else if constexpr (IsVector<U>::value) {
        Object::List out;
        for (auto& e : v) out.push_back(box(e));
        return Object(std::move(out));
    } else if constexpr (IsMap<U>::value) {
        Object::Dict out;
        for (auto& [k, e] : v) {
            auto key = k;
            out.emplace_back(box(key), box(e));
        }
        return Object(std::move(out));
    } else if constexpr (std::is_pointer_v<U>) {
        return v ? Object(Object::Ref{const_cast<void*>(static_cast<const void*>(v)), typeOf<std::remove_cv_t<std::remove_pointer_t<U>>>()})
                 : Object();
    } else {
        return Object(Object::Ref{const_cast<void*>(static_cast<const void*>(&v)), typeOf<U>()});
    }
}

template <class T>
T unbox(const Object& o) {
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return o.as<T>();
    } else if constexpr (IsVector<T>::value) {
        T out;
        const auto* list = o.list();
        if (!list) throw std::bad_cast();
        for (const Object& e : *list) out.push_back(unbox<typename T::value_type>(e));
        return out;
    } else if constexpr (IsMap<T>::value) {
        T out;
        const auto* dict = o.dict();
        if (!dict) throw std::bad_cast();
        for (const auto& [k, e] : *dict) out.emplace(unbox<typename T::key_type>(k), unbox<typename T::mapped_type>(e));
        return out;
    } else if constexpr (std::is_pointer_v<T>) {
        if (o.isNone()) return nullptr;
        const auto& r = o.ref();
        if (!r.type || !r.type->derivesFrom(typeOf<std::remove_cv_t<std::remove_pointer_t<T>>>())) throw std::bad_cast();
        return static_cast<T>(r.ptr);
    } else {
        // A registered object by value: a copy of the one referred to.
        return *unbox<T*>(o);
    }
}

template <class M>
std::string typeNameOf() {
    using U = std::remove_cv_t<M>;
    if constexpr (std::is_same_v<U, bool>) return "bool";
    else if constexpr (std::is_same_v<U, int>) return "int";
    else if constexpr (std::is_same_v<U, float>) return "float";
    else if constexpr (std::is_same_v<U, double>) return "double";
    else if constexpr (std::is_same_v<U, std::string>) return "string";
    else if constexpr (std::is_same_v<U, Object>) return "object";
    else if constexpr (IsVector<U>::value) return "list";
    else if constexpr (IsMap<U>::value) return "dictionary";
    else if constexpr (std::is_pointer_v<U>) return typeOf<std::remove_cv_t<std::remove_pointer_t<U>>>()->name;
    else return typeOf<U>()->name;
}

// The instance behind `instance` as a T of a member's type; a cast error for
// any other object, a null-reference error for none.
template <class T>
T* instanceAs(void* instance) {
    if (!instance) throw std::invalid_argument("Object reference not set to an instance of an object.");
    return static_cast<T*>(instance);
}

// Describes a type once:
//   static const TypeInfo& t = TypeBuilder<Hero>("Hero").field("hp", &Hero::hp).build();
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name, const TypeInfo* base = nullptr) : info_(std::make_unique<TypeInfo>()) {
        info_->name = std::move(name);
        info_->base = base;
    }
    template <class M>
    TypeBuilder& field(std::string name, M T::*ptr, bool isPublic = true, std::vector<std::string> attributes = {}) {
        auto m = member(std::move(name), MemberKind::Field, isPublic, std::move(attributes));
        m->memberType = typeNameOf<M>();
        m->get = [ptr](void* i) { return box(instanceAs<T>(i)->*ptr); };
        m->set = [ptr](void* i, const Object& v) { instanceAs<T>(i)->*ptr = unbox<M>(v); };
        return *this;
    }
    template <class M>
    TypeBuilder& staticField(std::string name, M* ptr, bool isPublic = true) {
        auto m = member(std::move(name), MemberKind::Field, isPublic, {});
        m->isStatic = true;
        m->memberType = typeNameOf<M>();
        m->get = [ptr](void*) { return box(*ptr); };
        m->set = [ptr](void*, const Object& v) { *ptr = unbox<M>(v); };
        return *this;
    }
    // A property: a getter (returning a value, or a reference for objects
    // and containers that must stay where they are) and an optional setter.
    template <class F, class M = std::remove_cvref_t<std::invoke_result_t<F, T&>>>
    TypeBuilder& property(std::string name, F getter, std::function<void(T&, M)> setter = {}, bool isPublic = true,
                          std::vector<std::string> attributes = {}) {
        auto m = member(std::move(name), MemberKind::Property, isPublic, std::move(attributes));
        m->memberType = typeNameOf<M>();
        m->get = [getter](void* i) -> Object {
            if constexpr (std::is_reference_v<std::invoke_result_t<F, T&>>) {
                return box(getter(*instanceAs<T>(i)));
            } else {
                M v = getter(*instanceAs<T>(i));
                return box(v);
            }
        };
        if (setter) m->set = [setter](void* i, const Object& v) { setter(*instanceAs<T>(i), unbox<M>(v)); };
        return *this;
    }
    // A property that can only be written.
    template <class M>
    TypeBuilder& writeOnlyProperty(std::string name, std::function<void(T&, M)> setter) {
        auto m = member(std::move(name), MemberKind::Property, true, {});
        m->memberType = typeNameOf<M>();
        m->set = [setter](void* i, const Object& v) { setter(*instanceAs<T>(i), unbox<M>(v)); };
        return *this;
    }
    template <class M>
    TypeBuilder& staticProperty(std::string name, std::function<M()> getter, std::function<void(M)> setter = {}) {
        auto m = member(std::move(name), MemberKind::Property, true, {});
        m->isStatic = true;
        m->memberType = typeNameOf<M>();
        if (getter)
            m->get = [getter](void*) {
                M v = getter();
                return box(v);
            };
        if (setter) m->set = [setter](void*, const Object& v) { setter(unbox<M>(v)); };
        return *this;
    }
    // A method: its parameter types, and a call that reads its arguments.
    TypeBuilder& method(std::string name, std::vector<std::string> parameterTypes, std::string returnType,
                        std::function<Object(T&, const std::vector<Object>&)> call, bool isPublic = true) {
        auto m = member(std::move(name), MemberKind::Method, isPublic, {});
        m->memberType = std::move(returnType);
        m->parameterTypes = std::move(parameterTypes);
        m->invoke = [call](void* i, const std::vector<Object>& args) { return call(*instanceAs<T>(i), args); };
        return *this;
    }
    // Registers the description under its name and keeps it for the process.
    const TypeInfo& build() {
        const TypeInfo* t = info_.release();
        TypeRegistry::add(t);
        return *t;
    }

private:
    MemberInfo* member(std::string name, MemberKind kind, bool isPublic, std::vector<std::string> attributes) {
        auto m = std::make_unique<MemberInfo>();
        m->name = std::move(name);
        m->kind = kind;
        m->isPublic = isPublic;
        m->reflectedType = info_.get();
        m->attributes = std::move(attributes);
        MemberInfo* raw = m.get();
        info_->members.push_back(std::move(m));
        return raw;
    }
    std::unique_ptr<TypeInfo> info_;
};

// A registered type declares `static const TypeInfo& reflectedType();`.
template <class T>
const TypeInfo* typeOf() {
    return &T::reflectedType();
}

}  // namespace OrvantaGames
