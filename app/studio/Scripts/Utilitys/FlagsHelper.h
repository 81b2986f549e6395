#pragma once
#include <cstdint>
#include <type_traits>

// Bit flags of 32-bit enumerations. A flag of several bits counts as set when any one is.
class FlagsHelper {
public:
    template <class T>
    static bool IsSet(T flags, T flag) {
        return (bits(flags) & bits(flag)) != 0;
    }
    template <class T>
    static void Set(T& flags, T flag) { flags = static_cast<T>(bits(flags) | bits(flag)); }
    template <class T>
    static void Unset(T& flags, T flag) { flags = static_cast<T>(bits(flags) & ~bits(flag)); }
    template <class T>
    static void SetValue(T& flags, T flag, bool valueState) { valueState ? Set(flags, flag) : Unset(flags, flag); }

private:
    template <class T>
    static int32_t bits(T v) {
        static_assert(std::is_enum_v<T> && sizeof(T) == 4, "flags are 32-bit enumerations");
        return static_cast<int32_t>(v);
    }
};
