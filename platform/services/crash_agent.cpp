// The desktop crash agent: fatal signals and uncaught exceptions leave a crash note in the data
// folder; the next start reports it once and keeps it under a dated name.
//
// The signal path may only use async-signal-safe calls: the note's path and the alternate stack
// are prepared at start, the text is built in fixed buffers and written with write(2).
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "platform/services/services.h"

namespace plat {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr int kMaxFrames = 64;

// The process has one agent; what the handler needs is fixed here before any crash.
std::atomic<bool> gStarted{false};
std::atomic<bool> gNoteWritten{false};
char gNotePath[4096] = {};
alignas(16) char gAltStack[64 * 1024];

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
    }
    return "signal";
}

// Text helpers that neither allocate nor lock.
void put(int fd, const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}
void putNumber(int fd, unsigned long long value, int base) {
    char digits[32];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    do {
        digits[--i] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
        value /= static_cast<unsigned>(base);
    } while (value && i > 0);
    if (base == 16) put(fd, "0x");
    put(fd, digits + i);
}

// The note: a header, the reason, then the stack as raw addresses and, below them, the names
// the C library can give without allocating.
void writeNote(const char* reason, int sig, const char* detail) {
    if (!gNotePath[0] || gNoteWritten.exchange(true)) return;
    int fd = ::open(gNotePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    put(fd, "crash note\ntime: ");
    putNumber(fd, static_cast<unsigned long long>(::time(nullptr)), 10);
    put(fd, " (seconds since 1970, UTC)\nreason: ");
    put(fd, reason);
    if (sig) {
        put(fd, "\nsignal: ");
        putNumber(fd, static_cast<unsigned>(sig), 10);
        put(fd, " ");
        put(fd, signalName(sig));
    }
    if (detail && detail[0]) {
        put(fd, "\ndetail: ");
        put(fd, detail);
    }
    void* frames[kMaxFrames];
    int n = ::backtrace(frames, kMaxFrames);
    put(fd, "\nframes:\n");
    for (int i = 0; i < n; ++i) {
        putNumber(fd, reinterpret_cast<unsigned long long>(frames[i]), 16);
        put(fd, "\n");
    }
    put(fd, "symbols:\n");
    ::backtrace_symbols_fd(frames, n, fd);
    ::fsync(fd);
    ::close(fd);
}

void onSignal(int sig, siginfo_t*, void*) {
    writeNote("fatal signal", sig, nullptr);
    // The default action ends the process as the signal would have.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
}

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
    writeNote("uncaught exception", 0, what.c_str());
    eng::log::exception("Crash: the game ends after an uncaught failure (", what, ")");
    std::abort();
}

// A note left by an earlier run is reported once, then kept beside it under its time.
void reportEarlierNote(const std::filesystem::path& note) {
    std::error_code ec;
    if (!std::filesystem::exists(note, ec)) return;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    auto kept = note.parent_path() / ("crash-" + std::to_string(stamp) + ".txt");
    std::filesystem::rename(note, kept, ec);
    eng::log::warning("The game ended in a crash last time; its crash note: ",
                      (ec ? note : kept).string());
}

}  // namespace

std::filesystem::path CrashAgent::notePath(const std::filesystem::path& dataDir) {
    return dataDir / "crash-note.txt";
}

void CrashAgent::start() {
    start(eng::player().app().persistentDataPath());
}

void CrashAgent::start(const std::filesystem::path& dataDir) {
    if (gStarted.exchange(true)) return;
    const auto note = notePath(dataDir);
    reportEarlierNote(note);
    const std::string text = note.string();
    if (text.size() < sizeof gNotePath) std::memcpy(gNotePath, text.c_str(), text.size() + 1);
    // The first backtrace() loads the unwinder; do it now, not inside a handler.
    void* warm[1];
    ::backtrace(warm, 1);
    // A stack overflow leaves no stack for the handler: give it its own.
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = onSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    std::set_terminate(onTerminate);
    eng::log::info("Crash-report agent started: a crash leaves a note in ", text);
}

bool CrashAgent::started() {
    return gStarted;
}

}  // namespace plat
