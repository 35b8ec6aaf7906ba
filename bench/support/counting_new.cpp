#include "bench/support/counting_new.h"

#include <cstdlib>
#include <new>

// The replaced operators pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchsupport {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> allocations{0};

}  // namespace benchsupport

void* operator new(std::size_t n) {
    if (benchsupport::counting.load(std::memory_order_relaxed))
        benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
