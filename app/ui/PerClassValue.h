#pragma once

// One value for each screen class that a layout component adapts to: wide
// phones (class 5), tall phones (2) and tablets (1), as ScreenClass names them.
template <class T>
struct PerClassValue {
    T wide{};
    T tall{};
    T tablet{};

    // The value for a stored screen class (5, 2 or 1); nullptr for any other.
    const T* of(int screenClass) const {
        switch (screenClass) {
            case 5: return &wide;
            case 2: return &tall;
            case 1: return &tablet;
            default: return nullptr;
        }
    }
    T* of(int screenClass) { return const_cast<T*>(static_cast<const PerClassValue*>(this)->of(screenClass)); }
};
