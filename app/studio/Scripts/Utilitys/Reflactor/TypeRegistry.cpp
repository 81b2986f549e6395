#include "app/studio/Scripts/Utilitys/Reflactor/TypeRegistry.h"

#include <map>
#include <mutex>
#include <string>

#include "app/studio/Scripts/Utilitys/Reflactor/Reflection.h"

namespace OrvantaGames {
namespace {
// Type descriptions are made once per type and never change, like the
// types themselves, so the table is process-wide; the lock lets any thread
// register or look up.
std::mutex& tableLock() {
    static std::mutex m;
    return m;
}
std::map<std::string, const TypeInfo*, std::less<>>& table() {
    static std::map<std::string, const TypeInfo*, std::less<>> t;
    return t;
}
}  // namespace

const TypeInfo* TypeRegistry::find(std::string_view name) {
    std::lock_guard lock(tableLock());
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

void TypeRegistry::add(const TypeInfo* type) {
    std::lock_guard lock(tableLock());
    table()[type->name] = type;
}

}  // namespace OrvantaGames
