/*
 * Captures return addresses and turns them into names on the first text() call. Copies of a trace
 * share one Frames block, so naming done through one copy serves them all.
 */
#include "engine/core/stack_trace.h"

#include <algorithm>
#include <atomic>
#include <boost/stacktrace.hpp>
#include <cstdio>
#include <mutex>
#include <sstream>

namespace eng {

struct StackTrace::Frames {
    boost::stacktrace::stacktrace raw;
    std::once_flag naming;
    std::atomic<bool> named{false};
    std::string text;
};

StackTrace StackTrace::capture(std::size_t skip, std::size_t depth) {
    StackTrace t;
    t.frames_ = std::make_shared<Frames>();
    // One more for this function itself.
    t.frames_->raw = boost::stacktrace::stacktrace(skip + 1, depth);
    return t;
}

bool StackTrace::empty() const {
    return !frames_ || frames_->raw.empty();
}

std::size_t StackTrace::size() const {
    return frames_ ? frames_->raw.size() : 0;
}

bool StackTrace::named() const {
    return frames_ && frames_->named;
}

std::string StackTrace::addresses() const {
    std::string out;
    if (!frames_) return out;
    char line[24];
    for (const auto& f : frames_->raw) {
        const int n = std::snprintf(line, sizeof line, "%p\n", f.address());
        // snprintf returns the length it wanted, which may exceed the buffer, hence the clamp. A
        // 64-bit address as 0x plus 16 digits and a newline is 19 characters, so it fits in 24.
        if (n > 0) out.append(line, std::min<std::size_t>(std::size_t(n), sizeof line - 1));
    }
    return out;
}

const std::string& StackTrace::text() const {
    static const std::string none;
    if (!frames_) return none;
    // Listeners on several threads may ask for the same entry's text at once.
    std::call_once(frames_->naming, [f = frames_.get()] {
        std::ostringstream out;
        out << f->raw;
        f->text = out.str();
        // Set last, so named() turns true only once the text is complete.
        f->named = true;
    });
    return frames_->text;
}

}  // namespace eng
