#include "framework/kernel/core/handler.h"

#include <atomic>

namespace gf {

std::uint64_t NextHandlerToken() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace gf
