#pragma once
#include <cstdint>

// Every benchmark program replaces the global operator new with a counting one (AllocationCounter.cpp),
// so a benchmark can report how many heap allocations its measured work made.
namespace bench {
std::uint64_t HeapAllocations();
}
