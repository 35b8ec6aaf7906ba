// Runs the routines of every host component; owned by the player.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace eng {

class Scheduler {
public:
    ~Scheduler();
    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& host);
    // Resumes every routine whose wait is over (end-of-frame waits only in endOfFrame()).
    void resume();
    void endOfFrame();
    std::size_t count() const { return entries_.size(); }
    void clear();

private:
    struct Frame {
        std::coroutine_handle<> handle;
        detail::PromiseBase* promise;
    };
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<Component> host;
        const Component* hostRaw;
        std::vector<Frame> stack;
        std::int64_t targetFrame = 0;
        bool dead = false;
        bool resuming = false;
    };
    bool ready(Entry& e, bool endOfFrame) const;
    void step(Entry& e);
    void arm(Entry& e);
    static void kill(Entry& e);
    void run(bool endOfFrame);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

}  // namespace eng
