/*
 * Makes a player the engine's current context, builds its parts and drives the frame loop. The
 * constructor turns the options into the application, preferences, scheduler and world; the
 * destructor clears them and hands the context back. frame() advances time first, then alternates
 * world and scheduler calls with the systems of each phase. Those systems sit in one list sorted
 * by phase and order, from which runPhase() picks its own.
 */
#include "engine/core/player.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

#ifndef GF_DEFAULT_CONTENT_DIR
#define GF_DEFAULT_CONTENT_DIR "content"
#endif

namespace eng {

namespace {
Player* gCurrent = nullptr;  // the engine context, like a GUI library's current context
}

Player& Player::current() {
    if (!gCurrent) {
        log::error("No player is running");
        std::abort();
    }
    return *gCurrent;
}

bool Player::hasCurrent() {
    return gCurrent != nullptr;
}

Player::Player(PlayerOptions options) : options_(std::move(options)) {
    // Players nest: the destructor puts this one back, so they must be destroyed in reverse order
    // of creation.
    previous_ = gCurrent;
    gCurrent = this;
    mainThread_ = std::this_thread::get_id();
    start_ = lastFrame_ = std::chrono::steady_clock::now();
    if (options_.contentDir.empty()) {
        const char* env = std::getenv("GF_CONTENT_DIR");
        options_.contentDir = env && *env ? env : GF_DEFAULT_CONTENT_DIR;
    }
    if (options_.persistentDir.empty())
        options_.persistentDir = Application::defaultPersistentDir(options_.identity);
    app_ = std::make_unique<Application>(options_.identity, options_.contentDir,
                                         options_.persistentDir);
    app_->screen().notchPixels = options_.notchPixels;
    app_->setScreenSize(options_.width, options_.height);
    if (options_.logToFile) log::setFile(app_->consoleLogPath());
    prefs_ = std::make_unique<Prefs>(app_->persistentDataPath() / "prefs.json");
    scheduler_ = std::make_unique<Scheduler>();
    world_ = std::make_unique<World>();
}

Player::~Player() {
    // gCurrent changes last, so code run during the teardown still finds this player. Services are
    // popped one by one because a vector promises no order when it destroys its elements.
    world_->clear();
    scheduler_->clear();
    while (!services_.empty()) services_.pop_back();
    world_.reset();
    scheduler_.reset();
    if (options_.logToFile) log::setFile({});
    gCurrent = previous_;
}

bool Player::isMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

int Player::addSystem(Phase phase, std::function<void()> fn, int order) {
    System s{++systemIds_, phase, order, std::move(fn)};
    // upper_bound lands after equal entries, so ties run in the order registered: with orders 0
    // and 5 present, a new 0 goes between them.
    auto at =
        std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    systems_.insert(at, std::move(s));
    return systemIds_;
}

void Player::removeSystem(int id) {
    std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void Player::runPhase(Phase phase) {
    // Copied: a system may add or remove systems. The copies live in a reused buffer (a
    // phase run from inside a system gets its own).
    std::vector<std::function<void()>> local;
    auto& fns = inPhase_ ? local : phaseFns_;
    bool outer = !inPhase_;
    inPhase_ = true;
    fns.clear();
    for (auto& s : systems_)
        if (s.phase == phase) fns.push_back(s.fn);
    for (auto& fn : fns) fn();
    fns.clear();
    if (outer) inPhase_ = false;
}

double Player::realtime() const {
    if (options_.headless) return virtualClock_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Player::advanceTime() {
    double dt;
    auto now = std::chrono::steady_clock::now();
    // A negative value means no override; 0 is a real one and gives a frame of no length.
    if (nextDt_ >= 0) {
        dt = nextDt_;
        nextDt_ = -1;
    } else if (options_.headless) {
        dt = options_.headlessFrameTime;
    } else {
        // The first frame has no earlier one to measure from, so it takes the nominal length; max
        // keeps a rate of 0 from dividing by zero.
        dt = time_.frameCount == 0 ? 1.0 / std::max(1, time_.targetFrameRate)
                                   : std::chrono::duration<double>(now - lastFrame_).count();
    }
    lastFrame_ = now;
    virtualClock_ += dt;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    // The cap applies before the scale: dt 0.5 with a cap of 0.1 and scale 2 gives 0.2, while
    // unscaledTime still grows by 0.5.
    float scaled = std::min(static_cast<float>(dt), time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;
    time_.timeSinceLevelLoad += scaled;
    time_.realtimeSinceStartup = realtime();
    fixedAccumulator_ += scaled;
}

void Player::frame() {
    log::deliverMainThread();  // lines other threads wrote since the last frame
    advanceTime();
    runPhase(Phase::Events);
    messages_.deliver(*world_);
    runPhase(Phase::Input);

    float frameDelta = time_.deltaTime;
    const float fixedDt = time_.fixedDeltaTime;
    // Whole steps are taken and the rest carries over: 0.05 stored with a step of 0.02 runs two
    // and leaves 0.01. The tolerance keeps rounding from putting off a step that is due.
    while (fixedDt > 0 && fixedAccumulator_ + 1e-9 >= fixedDt) {
        fixedAccumulator_ -= fixedDt;
        time_.fixedTime += fixedDt;
        time_.inFixedStep = true;
        time_.deltaTime = fixedDt;
        world_->fixedUpdate();
        runPhase(Phase::FixedUpdate);
        time_.inFixedStep = false;
    }
    time_.deltaTime = frameDelta;

    world_->update();
    runPhase(Phase::Update);
    scheduler_->resume();
    world_->lateUpdate();
    runPhase(Phase::LateUpdate);
    runPhase(Phase::Animation);
    runPhase(Phase::Layout);
    runPhase(Phase::Render);
    runPhase(Phase::Gui);
    scheduler_->endOfFrame();
    runPhase(Phase::EndOfFrame);
    world_->flushDestroys();
}

void Player::runFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n && !app_->quitRequested(); ++i) frame();
}

void Player::run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!app_->quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        auto begin = std::chrono::steady_clock::now();
        // With maxFrames 3 this turns true when frames is 2, before the frame runs, so its systems
        // can see it.
        finalFrame_ = maxFrames > 0 && frames + 1 == maxFrames;
        frame();
        finalFrame_ = false;
        ++frames;
        if (!options_.headless && time_.targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / time_.targetFrameRate);
            auto spent = std::chrono::steady_clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    // Comes before the save, so preferences set while quitting are written too; runFrames() does
    // neither.
    world_->broadcastQuit();
    // What the game stored and did not write yet lasts to the next start.
    prefs_->save();
}

}  // namespace eng
