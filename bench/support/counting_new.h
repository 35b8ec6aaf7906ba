// Heap calls made through operator new while counting is on (SDL's own malloc is not seen).
// Linking bench_support replaces the program's operator new and delete.
#pragma once

#include <atomic>
#include <cstdint>

namespace benchsupport {

extern std::atomic<bool> counting;
extern std::atomic<std::int64_t> allocations;

}  // namespace benchsupport
