// A stack captured as raw return addresses; names are looked up only when someone reads them.
//
//   auto trace = eng::StackTrace::capture(1);   // cheap: no symbol lookup
//   if (wanted) show(trace.text());             // symbolised once, in-process, then cached
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class StackTrace {
public:
    StackTrace() = default;
    // Frames of the caller, skipping `skip` more, at most `depth` of them.
    static StackTrace capture(std::size_t skip = 0, std::size_t depth = 24);

    bool empty() const;
    std::size_t size() const;
    // One line a frame: number, function, file and line where the debug information has them.
    // The first read loads the executable's debug information (tens of megabytes resident, kept
    // for later reads): call it only to show the trace.
    const std::string& text() const;
    // Whether text() has named the frames yet.
    bool named() const;
    // The frames as bare addresses, one a line: tells stacks apart without naming them.
    std::string addresses() const;

private:
    struct Frames;
    std::shared_ptr<Frames> frames_;
};

}  // namespace eng
