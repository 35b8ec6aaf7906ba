// A logged line's stack as the debugger keeps it: text given as it stands, or captured frames
// named only when the text is read. Naming loads the executable's debug information, so the
// console names the stacks it shows, copies or saves, not every one it captures.
#pragma once

#include <string>

#include "engine/core/stack_trace.h"

namespace game {

class LogStack {
public:
    LogStack() = default;
    LogStack(std::string text) : key_(std::move(text)) {}
    LogStack(const char* text) : key_(text) {}
    LogStack(eng::StackTrace frames) : key_(frames.addresses()), frames_(std::move(frames)) {}

    // What the console shows: the given text, or the frames named.
    const std::string& Text() const { return frames_.empty() ? key_ : frames_.text(); }
    // Tells stacks apart for collapsing repeats, without naming frames.
    const std::string& Key() const { return key_; }
    bool empty() const { return key_.empty(); }
    bool Named() const { return frames_.named(); }

private:
    std::string key_;  // the given text, or the frames' addresses
    eng::StackTrace frames_;
};

}  // namespace game
