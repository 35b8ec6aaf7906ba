// State one request shares between the main thread and the worker.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "engine/web/web.h"

namespace eng::web {

struct Shared {
    std::mutex mutex;
    // Guarded by mutex: written by the worker, taken by the main thread once per frame.
    std::string chunks;
    Progress progress;
    bool progressChanged = false;
    bool finished = false;
    Response result;
    // Set by the main thread; the worker drops the transfer when it sees it.
    std::atomic<bool> abort{false};
};

}  // namespace eng::web
