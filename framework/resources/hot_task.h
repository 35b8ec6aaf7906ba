// Starts a task at once on the update manager's routine host and hands back a task that
// completes with its result, so a load runs whether or not anyone awaits it.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/task.h"
#include "framework/kernel/core/update_manager.h"

namespace gf {

namespace detail {
template <class T>
eng::Routine forward(eng::Task<T> task, eng::TaskSource<T> source) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            source.set();
        } else {
            source.set(co_await std::move(task));
        }
    } catch (...) {
        source.fail(std::current_exception());
    }
}
}  // namespace detail

template <class T>
eng::Task<T> StartHot(eng::Task<T> task) {
    eng::TaskSource<T> source;
    UpdateManager::StartRoutine(detail::forward<T>(std::move(task), source));
    return source.task();
}

}  // namespace gf
