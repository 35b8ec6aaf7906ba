// Frames until a condition holds, guarded by wall time: the headless clock is virtual, while
// workers (web requests, asset loads, device answers) finish in real time, so a frame budget
// alone fails on a busy machine.
#pragma once

#include <chrono>
#include <thread>

namespace test {

template <class Frame, class Done>
bool FramesUntil(Frame&& frame, Done&& done, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        frame();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace test
