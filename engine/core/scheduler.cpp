/*
 * Runs coroutines across frames: an entry holds a stack of them, the innermost awaited routine on
 * top, and only the top one is resumed. start() runs a routine to its first wait; later resume()
 * and endOfFrame() passes ask ready() whether the wait stored in the top promise is over, and
 * step() goes on from there. Stopped entries are marked dead and leave entries_ at the end of a
 * pass.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

namespace detail {
double scaledNow() { return Player::hasCurrent() ? time().time : 0; }
double realNow() { return Player::hasCurrent() ? time().unscaledTime : 0; }
}  // namespace detail

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& e : entries_) kill(*e);
    entries_.clear();
}

void Scheduler::kill(Entry& e) {
    // Marked before any frame is destroyed, so a destructor in the routine that calls stop() for
    // it finds it dead and does not come back here.
    e.dead = true;
    if (e.resuming) return;  // the routine stopped itself; its frames go once it yields
    // Innermost first: a parent frame never outlives the child it awaits.
    while (!e.stack.empty()) {
        e.stack.back().handle.destroy();
        e.stack.pop_back();
    }
}

RoutineHandle Scheduler::start(Component& host, Routine routine) {
    if (!routine) return {};
    auto h = routine.release();
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->host = host.shared();
    e->hostRaw = &host;
    e->stack.push_back({h, &h.promise()});
    // The entry has its own heap block, so ref stays valid if the routine starts others in its
    // first step and entries_ grows. A routine that finishes in that step still yields a non-empty
    // handle; stopping it has no effect.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    step(ref);
    return {ref.id};
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->dead) kill(*e);
}

void Scheduler::stopAll(const Component& host) {
    for (auto& e : entries_)
        if (e->hostRaw == &host && !e->dead) kill(*e);
}

void Scheduler::arm(Entry& e) {
    auto& wait = e.stack.back().promise->wait;
    if (auto* f = std::get_if<detail::WaitFrames>(&wait)) {
        // Turns a relative count into a fixed frame: frames(3) awaited at frame 100 gives 103.
        // Timed waits already carry their end time.
        e.targetFrame = (Player::hasCurrent() ? time().frameCount : 0) + f->frames;
    }
}

bool Scheduler::ready(Entry& e, bool endOfFrame) const {
    auto& wait = e.stack.back().promise->wait;
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, detail::WaitEndOfFrame>) {
                return endOfFrame;
            } else if (endOfFrame) {
                return false;
            } else if constexpr (std::is_same_v<W, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<W, detail::WaitFrames>) {
                return time().frameCount >= e.targetFrame;
            } else if constexpr (std::is_same_v<W, detail::WaitSeconds>) {
                return (w.real ? detail::realNow() : detail::scaledNow()) >= w.until;
            } else if constexpr (std::is_same_v<W, detail::WaitUntil>) {
                return !w.ready || w.ready();
            } else if constexpr (std::is_same_v<W, detail::WaitOp>) {
                return !w.op || w.op->isDone();
            } else {
                return false;  // WaitChild: the child runs on top of the stack
            }
        },
        wait);
}

void Scheduler::step(Entry& e) {
    while (!e.dead && !e.stack.empty()) {
        Frame top = e.stack.back();
        // Cleared before resuming, because the routine writes its next wait during resume();
        // clearing afterwards would lose it.
        top.promise->wait = std::monostate{};
        e.resuming = true;
        top.handle.resume();
        e.resuming = false;
        if (e.dead) {  // the routine stopped itself or its host
            kill(e);
            return;
        }
        if (top.promise->finished) {
            // A plain Routine leaves its exception here: it is logged and the awaiting parent goes
            // on as usual. A Task keeps its own in its shared state and rethrows it to the
            // awaiter.
            if (top.promise->error) {
                try {
                    std::rethrow_exception(top.promise->error);
                } catch (const std::exception& ex) {
                    log::exception("Routine failed: ", ex.what());
                } catch (...) {
                    log::exception("Routine failed with an unknown error");
                }
            }
            top.handle.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) {
                e.dead = true;
                return;
            }
            continue;  // the awaiting parent resumes at once
        }
        auto& wait = top.promise->wait;
        if (auto* child = std::get_if<detail::WaitChild>(&wait)) {
            e.stack.push_back({child->child, child->promise});
            continue;  // a nested routine runs at once up to its first wait
        }
        arm(e);
        return;
    }
}

void Scheduler::run(bool endOfFrame) {
    // A routine that calls back into a pass must not resume itself or erase entries under the
    // outer loop.
    if (running_) return;
    running_ = true;
    const std::size_t n = entries_.size();  // routines started now wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        auto host = e.host.lock();
        // An inactive host ends its routines for good; they do not pick up when it becomes active
        // again. The locked pointer keeps the host alive during step().
        if (!host || host->destroyed() || !host->object().activeInHierarchy()) {
            kill(e);
            continue;
        }
        if (ready(e, endOfFrame)) step(e);
    }
    std::erase_if(entries_, [](auto& e) { return e->dead; });
    running_ = false;
}

void Scheduler::resume() { run(false); }
void Scheduler::endOfFrame() { run(true); }

}  // namespace eng
