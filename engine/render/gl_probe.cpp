#include "engine/render/gl_probe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/gl_extensions.h"

// Last: the window system's headers define names the engine's headers use.
#include <GL/glx.h>

extern char** environ;

namespace eng {

namespace {

// Set in the child's environment: the copy answers and exits before anything else runs.
constexpr const char* kAskVariable = "GF_GL_ACCELERATION_ASK";
// The child's exit statuses; any other: it could not tell.
constexpr int kAccelerated = 40;
constexpr int kUnaccelerated = 41;
constexpr auto kAnswerWithin = std::chrono::seconds(5);

template <class F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

// In the child: the driver's answer as an exit status. Loaded by name, as SDL loads them, so
// that the engine links neither library.
int answer() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !gl) return 1;
    auto open = symbol<Display* (*)(const char*)>(x11, "XOpenDisplay");
    auto screenOf = symbol<int (*)(Display*)>(x11, "XDefaultScreen");
    auto address = symbol<void* (*)(const GLubyte*)>(gl, "glXGetProcAddressARB");
    if (!open || !screenOf || !address) return 1;
    Display* display = open(nullptr);
    if (!display) return 1;
    const int screen = screenOf(display);
    auto lookUp = [&](const char* name) { return address(reinterpret_cast<const GLubyte*>(name)); };
    using Extensions = const char* (*)(Display*, int);
    using Query = Bool (*)(Display*, int, int, int, unsigned int*);
    // The extension list comes from the screen's GL vendor, which the query then goes to.
    auto extensions = reinterpret_cast<Extensions>(lookUp("glXQueryExtensionsString"));
    auto query = reinterpret_cast<Query>(lookUp("glXQueryRendererIntegerMESA"));
    if (!extensions || !query ||
        !extensionListed(extensions(display, screen), "GLX_MESA_query_renderer"))
        return 1;
    unsigned int accelerated = 0;
    if (!query(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated)) return 1;
    return accelerated ? kAccelerated : kUnaccelerated;
}

// Runs before the program's own initialisers, so that the asking copy starts nothing else.
__attribute__((constructor(101))) void answerWhenAsked() {
    if (std::getenv(kAskVariable)) std::_Exit(answer());
}

}  // namespace

GlAcceleration askGlAcceleration() {
    if (!std::getenv("DISPLAY")) return GlAcceleration::Unknown;
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kAskVariable) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), nullptr};
    // The driver's own complaints are not the game's: the child writes nowhere.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return GlAcceleration::Unknown;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + kAnswerWithin;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return GlAcceleration::Unknown;
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return GlAcceleration::Unknown;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!WIFEXITED(status)) return GlAcceleration::Unknown;
    switch (WEXITSTATUS(status)) {
        case kAccelerated:
            return GlAcceleration::Accelerated;
        case kUnaccelerated:
            return GlAcceleration::Unaccelerated;
        default:
            return GlAcceleration::Unknown;
    }
}

}  // namespace eng
