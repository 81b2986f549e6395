/*
 * Each opening raises both counters, and a flag shared by all copies of the returned action lets
 * only the first call lower the open count.
 */
#include "app/native/NativeDialogState.h"

std::function<void()> NativeDialogState::begin() {
    openCount_.fetch_add(1, std::memory_order_acq_rel);
    version_.fetch_add(1, std::memory_order_acq_rel);
    auto closed = std::make_shared<std::atomic<int>>(0);
    return [closed] {
        if (closed->exchange(1, std::memory_order_acq_rel) == 0) openCount_.fetch_sub(1, std::memory_order_acq_rel);
    };
}
