/*
 * Adds memory-mapped blocks to both the used and the reserved figure, because mallinfo2 counts
 * them apart from the arena.
 */
#include <malloc.h>

#include "engine/system/system.h"

namespace eng::system {

HeapInfo heap() {
    const struct mallinfo2 m = mallinfo2();
    HeapInfo h;
    h.usedBytes = static_cast<std::int64_t>(m.uordblks + m.hblkhd);
    h.reservedBytes = static_cast<std::int64_t>(m.arena + m.hblkhd);
    h.mappedBytes = static_cast<std::int64_t>(m.hblkhd);
    return h;
}

}  // namespace eng::system
