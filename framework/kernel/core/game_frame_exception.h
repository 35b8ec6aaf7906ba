// The framework's one exception type: raised for misuse of framework services, with a fixed
// English message naming what was wrong.
//
//   throw gf::GameFrameException(fmt::format("Already exist FSM '{0}'.", key));
#pragma once

#include <stdexcept>
#include <string>

namespace gf {

class GameFrameException : public std::runtime_error {
public:
    explicit GameFrameException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gf
