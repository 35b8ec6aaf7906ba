/*
 * Out-of-range reads share one static empty value, because the result is a reference; pushing ends
 * the null state.
 */
#include "framework/kernel/core/args.h"

namespace gf {

const std::any& Args::operator[](std::size_t i) const {
    static const std::any none;
    return i < values_.size() ? values_[i] : none;
}

void Args::Push(std::any value) {
    null_ = false;
    values_.push_back(std::move(value));
}

}  // namespace gf
