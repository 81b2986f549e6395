/*
 * Gives Object its type name, text and equality, and lets TypeInfo search itself and its bases.
 * Text and names come from visiting the variant, so the stored alternative alone decides the
 * branch. Lookups start at the type asked and climb the `base` links until they hit or run out.
 */
#include "app/studio/Scripts/Utilitys/Reflactor/Reflection.h"

#include <charconv>

namespace OrvantaGames {

namespace {
template <class F>
std::string shortest(F v) {
    // The template keeps a float a float: 0.1f prints as "0.1", where widening to double would
    // print 0.10000000149011612. to_chars writes no terminator, so r.ptr marks the end.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string Object::typeName() const {
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(int) const { return "int"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "string"; }
        std::string operator()(const std::shared_ptr<List>&) const { return "list"; }
        std::string operator()(const std::shared_ptr<Dict>&) const { return "dictionary"; }
        std::string operator()(const Ref& r) const { return r.type ? r.type->name : "object"; }
    };
    return std::visit(V{}, v_);
}

std::string Object::ToString() const {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return shortest(f); }
        std::string operator()(double d) const { return shortest(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::shared_ptr<List>&) const { return "list"; }
        std::string operator()(const std::shared_ptr<Dict>&) const { return "dictionary"; }
        std::string operator()(const Ref& r) const { return r.type ? r.type->name : "object"; }
    };
    return std::visit(V{}, v_);
}

// Different alternatives are unequal, so int 1 is not double 1.0. Lists and dictionaries compare
// by content, because the variant's own comparison would only compare their shared pointers.
// Dictionary entries must also stand in the same order.
bool Object::operator==(const Object& o) const {
    if (v_.index() != o.v_.index()) return false;
    if (const List* a = list()) return *a == *o.list();
    if (const Dict* a = dict()) return *a == *o.dict();
    return v_ == o.v_;
}

const MemberInfo* TypeInfo::member(std::string_view n, MemberKind kind, bool publicOnly) const {
    // The nearest type wins, so a derived member hides a base one of the same name and kind. With
    // publicOnly a non-public match is skipped and the climb goes on.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->members)
            if (m->kind == kind && m->name == n && (!publicOnly || m->isPublic)) return m.get();
    return nullptr;
}

bool TypeInfo::derivesFrom(const TypeInfo* other) const {
    // Starts at this type, so a type derives from itself; descriptions are compared by address,
    // not name.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

}  // namespace OrvantaGames
