// The player: owns the world, the scheduler, time, the application, preferences and the
// engine modules plugged into the frame loop; runs frames.
//
//   eng::Player player({.headless = true});
//   player.addSystem(eng::Phase::Render, [&] { renderer.draw(); });
//   player.runFrames(600);
//
// One player is current at a time (eng::player()); engine modules reach their state through it.
#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/fields.h"
#include "engine/core/messages.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

// Frame order: Events -> Input -> FixedUpdate (0..n) -> Update -> (routines) -> LateUpdate
// -> Animation -> Layout -> Render -> Gui -> EndOfFrame (routines) -> destroys.
enum class Phase {
    Events,
    Input,
    FixedUpdate,
    Update,
    LateUpdate,
    Animation,
    Layout,
    Render,
    Gui,
    EndOfFrame
};

struct PlayerOptions {
    bool headless = true;
    // Virtual seconds a headless frame lasts.
    double headlessFrameTime = 1.0 / 60.0;
    std::filesystem::path contentDir;     // default: the build's packed content
    std::filesystem::path persistentDir;  // default: XDG data home
    int width = 540;
    int height = 960;
    int notchPixels = 0;
    std::uint64_t seed = 0;
    bool logToFile = true;
    AppIdentity identity{};
};

class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player& current();
    static bool hasCurrent();

    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Time& time() { return time_; }
    Application& app() { return *app_; }
    Prefs& prefs() { return *prefs_; }
    MessageQueue& messages() { return messages_; }
    const PlayerOptions& options() const { return options_; }
    ComponentRegistry& components() { return registry_; }

    // Resolves an asset reference of a template ("path" of a given kind); set by the asset layer.
    using AssetResolver =
        std::function<std::shared_ptr<Asset>(const std::string& path, std::string_view kind)>;
    void setAssetResolver(AssetResolver resolver) { resolver_ = std::move(resolver); }
    const AssetResolver& assetResolver() const { return resolver_; }

    // Engine modules hook into a phase; lower order runs first.
    int addSystem(Phase phase, std::function<void()> fn, int order = 0);
    void removeSystem(int id);

    // Services: one object per type, owned by the player, destroyed in reverse order.
    template <class T>
    T& set(std::shared_ptr<T> service) {
        T& ref = *service;
        services_.push_back({std::type_index(typeid(T)), std::move(service)});
        return ref;
    }
    template <class T>
    T* get() const {
        // The same type's name is one string in one program: pointers first, as the frame's
        // lookups ask many times; then by text for types named apart (shared libraries).
        const char* name = typeid(T).name();
        for (auto& s : services_)
            if (s.type.name() == name) return static_cast<T*>(s.ptr.get());
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

    // One frame. The next frame lasts dt seconds of unscaled time when given (tests script
    // long frames this way); otherwise the virtual frame time headless, or the wall clock.
    void frame();
    void setNextFrameTime(double dt) { nextDt_ = dt; }
    void runFrames(std::int64_t n);
    // Until quit is requested (or maxFrames, when > 0).
    void run(std::int64_t maxFrames = 0);
    // True during the frame after which run() stops for its frame limit.
    bool finalFrame() const { return finalFrame_; }
    // Seconds since the player started: virtual when headless.
    double realtime() const;

    bool isMainThread() const;

private:
    struct System {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    struct Service {
        std::type_index type;
        std::shared_ptr<void> ptr;
    };
    void runPhase(Phase phase);
    void advanceTime();

    PlayerOptions options_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    MessageQueue messages_;
    ComponentRegistry registry_;
    AssetResolver resolver_;
    Time time_;
    std::vector<System> systems_;
    std::vector<std::function<void()>> phaseFns_;
    bool inPhase_ = false;
    std::vector<Service> services_;
    int systemIds_ = 0;
    double virtualClock_ = 0;
    double fixedAccumulator_ = 0;
    bool finalFrame_ = false;
    double nextDt_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::thread::id mainThread_;
    Player* previous_ = nullptr;
};

inline Player& player() {
    return Player::current();
}
inline World& world() {
    return Player::current().world();
}
inline const Time& time() {
    return Player::current().time();
}
inline Application& app() {
    return Player::current().app();
}

}  // namespace eng
