#pragma once
#include <cstddef>

// This program's heap allocations so far. Several test files share the one
// counting operator new, which AllocationCount.cpp holds.
std::size_t allocationsSoFar();
