/*
 * Plays one named clip at a time on its object. Clips are filed by name and bound on first use;
 * play resets the time and shows the first pose, and animate then advances the time, sends the
 * events passed, samples, and starts the next queued clip when the current one finishes.
 * generation_ lets animate notice that an event receiver called play or stop.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

void ClipPlayer::fields(Fields& f) {
    f.field("clips", clipAssets_);
    f.field("clip", defaultClip_);
    f.field("playAutomatically", playAutomatically_);
    f.field("unscaled", unscaled_);
    f.field("speed", speed_);
}

void ClipPlayer::afterFields() {
    for (auto& clip :
         AnimationClip::fromAssets(clipAssets_, "ClipPlayer on '" + object().path() + "'"))
        addClip(std::move(clip));
}

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    if (!clips_.count(name)) order_.push_back(name);
    clips_[name] = std::move(clip);
    // Drops the binding to a replaced clip, so the next bound() resolves the new one. The name
    // keeps its place in order_.
    bound_.erase(name);
}

const AnimationClip* ClipPlayer::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClipPlayer::clipNames() const {
    return order_;
}

BoundClip* ClipPlayer::bound(const std::string& name) {
    auto it = bound_.find(name);
    if (it != bound_.end()) return &it->second;
    auto c = clips_.find(name);
    if (c == clips_.end()) return nullptr;
    // Tracks are resolved here, on first use, so the objects they name must exist by then. Map
    // entries do not move when others are added.
    return &bound_.emplace(name, BoundClip(c->second, object())).first->second;
}

bool ClipPlayer::play() {
    // A default name that is set but unknown fails; it does not fall back to the first clip.
    if (!defaultClip_.empty()) return play(defaultClip_);
    if (order_.empty()) return false;
    return play(order_.front());
}

bool ClipPlayer::play(const std::string& name) {
    BoundClip* b = bound(name);
    if (!b) {
        log::warning("ClipPlayer on '", object().path(), "': no clip '", name, "'");
        return false;
    }
    // Counting calls also catches a restart of the same clip, which comparing names would miss.
    // queue_ is left alone, because animate calls play while more clips may be waiting.
    ++generation_;
    current_ = name;
    time_ = 0;
    playing_ = true;
    firstStep_ = true;
    // Shows the first pose at once; events at time 0 wait for the first animate, which firstStep_
    // marks.
    b->sample(0);
    return true;
}

bool ClipPlayer::playQueued(const std::string& name) {
    if (!clips_.count(name)) {
        log::warning("ClipPlayer on '", object().path(), "': no clip '", name, "'");
        return false;
    }
    if (!playing_) return play(name);
    queue_.push_back(name);
    return true;
}

void ClipPlayer::stop() {
    ++generation_;
    playing_ = false;
    queue_.clear();
}

void ClipPlayer::setTime(float seconds) {
    time_ = seconds;
    if (BoundClip* b = playing_ ? bound(current_) : nullptr) b->sample(b->clip()->wrapTime(time_));
}

void ClipPlayer::animate(float dt, float unscaledDt) {
    if (!playing_) return;
    BoundClip* b = bound(current_);
    if (!b) {
        playing_ = false;
        return;
    }
    const AnimationClip& c = *b->clip();
    const int generation = generation_;
    const float before = time_;
    time_ += (unscaled_ ? unscaledDt : dt) * speed_;
    b->fireEvents(before, time_, firstStep_);
    firstStep_ = false;
    // Sampling now would write the old clip's values over the pose that play has just set.
    if (generation != generation_) return;  // an event changed the playback
    b->sample(c.wrapTime(time_));
    if (!c.finishedAt(time_)) return;
    playing_ = false;
    if (!queue_.empty()) {
        // Copied because pop_front destroys the queued string while play still needs the name.
        std::string next = queue_.front();
        queue_.pop_front();
        play(next);
    }
}

void ClipPlayer::onEnable() {
    AnimationSystem::current().add(*this);
    // Disabling keeps playing_ and time_, so an interrupted clip resumes here instead of
    // restarting.
    if (playAutomatically_ && !playing_) play();
}

void ClipPlayer::onDisable() {
    AnimationSystem::leave(*this);
}

}  // namespace eng
