#include <atomic>
#include <cstdlib>
#include <exception>

#include "engine/core/log.h"
#include "platform/services/services.h"

namespace plat {

namespace {
std::atomic<bool> gStarted{false};  // the process has one agent

[[noreturn]] void onTerminate() {
    std::string what = "unknown";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    // The engine log carries the stack trace of every exception entry.
    eng::log::exception("Crash: the game ends after an uncaught failure (", what, ")");
    std::abort();
}
}  // namespace

void CrashAgent::start() {
    if (gStarted.exchange(true)) return;
    std::set_terminate(onTerminate);
    eng::log::info(
        "Crash-report agent started: crashes are logged with their stack trace and sent nowhere");
}

bool CrashAgent::started() {
    return gStarted;
}

}  // namespace plat
