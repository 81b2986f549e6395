/*
 * Forwards the test support's allocation counter to this program's tests.
 */
#include "AllocationCount.h"

#include "support/CountingAllocator.h"

std::size_t allocationsSoFar() { return testing_support::allocationCount(); }
