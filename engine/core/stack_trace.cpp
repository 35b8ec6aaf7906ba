#include "engine/core/stack_trace.h"

#include <boost/stacktrace.hpp>
#include <mutex>
#include <sstream>

namespace eng {

struct StackTrace::Frames {
    boost::stacktrace::stacktrace raw;
    std::once_flag named;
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

const std::string& StackTrace::text() const {
    static const std::string none;
    if (!frames_) return none;
    // Listeners on several threads may ask for the same entry's text at once.
    std::call_once(frames_->named, [f = frames_.get()] {
        std::ostringstream out;
        out << f->raw;
        f->text = out.str();
    });
    return frames_->text;
}

}  // namespace eng
