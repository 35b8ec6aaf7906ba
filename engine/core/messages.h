// Messages by name from any thread, delivered on the main thread at the next frame, in order.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

class World;

class MessageQueue {
public:
    // Thread-safe. The object is found by name when the message is delivered.
    void post(std::string objectName, std::string method, std::string arg = {});
    // Main thread: sends every queued message; unknown objects or methods are logged.
    void deliver(World& world);
    std::size_t pending() const;

private:
    struct Message {
        std::string object, method, arg;
    };
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace eng
