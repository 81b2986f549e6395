#pragma once
#include <string_view>

namespace OrvantaGames {

struct TypeInfo;

// The types whose members are registered for access by name. C++ has no
// reflection: a type describes its members once (see Reflection.h) and is
// found here by its name.
class TypeRegistry {
public:
    static const TypeInfo* find(std::string_view name);
    static void add(const TypeInfo* type);
};

}  // namespace OrvantaGames
