#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace engine {

// "ns::Type" for a type, as the compiler spells it, for logs and object names.
inline std::string demangledName(const std::type_info& info) {
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : info.name();
    std::free(d);
    return out;
}

template <class T>
std::string fullTypeName() {
    return demangledName(typeid(T));
}

// The type's own name without its namespaces.
template <class T>
std::string shortTypeName() {
    std::string full = fullTypeName<T>();
    const size_t at = full.rfind("::");
    return at == std::string::npos ? full : full.substr(at + 2);
}

}  // namespace engine
