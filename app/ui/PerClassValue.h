#pragma once

// One value for each screen class that a layout component adapts to.
template <class T>
struct PerClassValue {
    T iPhoneX{};
    T iPhoneTall{};
    T iPad{};

    // The value for a stored screen class (5, 2 or 1); nullptr for any other.
    const T* of(int screenClass) const {
        switch (screenClass) {
            case 5: return &iPhoneX;
            case 2: return &iPhoneTall;
            case 1: return &iPad;
            default: return nullptr;
        }
    }
    T* of(int screenClass) { return const_cast<T*>(static_cast<const PerClassValue*>(this)->of(screenClass)); }
};
