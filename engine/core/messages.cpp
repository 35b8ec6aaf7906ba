/*
 * Queues messages under a mutex and later hands them, in posting order, to objects looked up by
 * name in the World.
 */
#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void MessageQueue::post(std::string objectName, std::string method, std::string arg) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

std::size_t MessageQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MessageQueue::deliver(World& world) {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the queue out lets handlers run without the lock, so a handler may call post;
        // what it posts waits for the next deliver.
        batch.swap(queue_);
    }
    for (auto& m : batch) {
        Object* target = world.find(m.object);
        if (!target) {
            log::warning("Message '", m.method, "' for missing object '", m.object, "' dropped");
            continue;
        }
        if (!target->sendMessage(m.method, m.arg))
            log::warning("Object '", m.object, "' has no handler for message '", m.method, "'");
    }
}

}  // namespace eng
