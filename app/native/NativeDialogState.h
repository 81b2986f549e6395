#pragma once
#include <atomic>
#include <functional>
#include <memory>

// How many native dialogs are open, and how many were ever opened in this run.
// The deep-link handler reads it so that it never navigates while a dialog is
// up or after one opened during its wait. Answers may come on any thread, so
// only atomics are touched.
class NativeDialogState {
public:
    static bool isOpen() { return openCount_.load(std::memory_order_acquire) > 0; }
    static int openCount() { return openCount_.load(std::memory_order_acquire); }
    static unsigned version() { return version_.load(std::memory_order_acquire); }
    // Counts a dialog as open; the returned action closes it once, however
    // often it is called and from whichever thread.
    static std::function<void()> begin();

private:
    static inline std::atomic<int> openCount_{0};
    static inline std::atomic<unsigned> version_{0};  // unsigned, so it wraps cleanly
};
