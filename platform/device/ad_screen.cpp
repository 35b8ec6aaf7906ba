/*
 * Runs one timed full-screen show at a time on the player's unscaled clock. show records it and
 * tells the listeners, and tick checks it in the Events phase. Time running out, close and a
 * replacing show all go through end, which clears the show, notifies the listeners and then runs
 * the end action.
 */
#include "platform/device/ad_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace plat {

AdScreen::AdScreen(eng::Player& player) : player_(player) {
    // Before the device delivers its answers, so an answer never finds its show still on.
    system_ = player_.addSystem(
        eng::Phase::Events, [this] { tick(); }, -60);
}

// The system's callback captures this, so it must not outlive the screen.
AdScreen::~AdScreen() {
    player_.removeSystem(system_);
}

AdScreen& AdScreen::of(eng::Player& player) {
    if (AdScreen* screen = player.get<AdScreen>()) return *screen;
    return player.set(std::make_shared<AdScreen>(player));
}

const char* AdKindName(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial";
}

void AdScreen::show(AdKind kind, std::string what, double seconds, std::function<void()> onEnd) {
    if (current_) end();
    const double now = player_.time().unscaledTime;
    current_ = AdShow{kind, std::move(what), now, now + seconds};
    onEnd_ = std::move(onEnd);
    // The history keeps a copy made at the start: its endsAt is the planned end, even if the show
    // is closed early.
    history_.push_back(*current_);
    eng::log::info("Simulated device: full-screen ", AdKindName(kind), " [", current_->what,
                   "] on screen for ", seconds, " s");
    notify();
}

double AdScreen::remaining() const {
    return current_ ? std::max(0.0, current_->endsAt - player_.time().unscaledTime) : 0.0;
}

// Ids start at 1 and aren't reused after unlisten. A new listener isn't told of a show already on
// screen.
int AdScreen::listen(Listener listener) {
    listeners_[++nextListener_] = std::move(listener);
    return nextListener_;
}

void AdScreen::unlisten(int id) {
    listeners_.erase(id);
}

void AdScreen::close() {
    if (current_) end();
}

void AdScreen::tick() {
    if (current_ && current_->endsAt <= player_.time().unscaledTime + 1e-9) end();
}

void AdScreen::end() {
    eng::log::info("Simulated device: ", AdKindName(current_->kind), " [", current_->what,
                   "] closed");
    // Cleared before notify, so listeners receive nullptr.
    current_.reset();
    notify();
    // Taken first: the end action may start the next show.
    if (auto action = std::exchange(onEnd_, {})) action();
}

void AdScreen::notify() {
    const AdShow* show = current();
    // A copy: a listener may unlisten.
    for (auto& [id, listener] : std::map(listeners_)) listener(show);
}

}  // namespace plat
