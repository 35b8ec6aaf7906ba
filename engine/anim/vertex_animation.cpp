/*
 * Loads baked vertex frames from JSON and plays them on a component. VertexClip::parse checks the
 * data once, so playback can index frames freely. Loading, seeking and the per-step animate all
 * set time_ and then call refresh, which rebuilds the interpolated positions that vertices() hands
 * out.
 */
#include "engine/anim/vertex_animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

float VertexClip::length() const {
    // Time runs between frames, so 31 frames at 30 fps last one second, and a single frame has
    // length 0.
    if (frames.size() < 2 || fps <= 0) return 0;
    return static_cast<float>(frames.size() - 1) / fps;
}

std::shared_ptr<VertexClip> VertexClip::parse(const nlohmann::json& data, const std::string& source,
                                              std::string& error) {
    // Sets the error and gives the null that parse returns, so no half-read clip gets out.
    auto fail = [&](const std::string& what) {
        error = source + ": " + what;
        return nullptr;
    };
    auto clip = std::make_shared<VertexClip>();
    try {
        clip->fps = data.value("fps", 30.f);
        clip->vertexCount = data.at("vertexCount").get<int>();
        if (clip->fps <= 0 || clip->vertexCount < 0) return fail("bad fps or vertexCount");
        const auto& frames = data.at("frames");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& f = frames[i];
            // Each frame is a flat list of three numbers per vertex; equal sizes let the blending
            // walk two frames with one index.
            if (!f.is_array() || f.size() != static_cast<std::size_t>(clip->vertexCount) * 3)
                return fail("frame " + std::to_string(i) + " does not hold " +
                            std::to_string(clip->vertexCount) + " vertices");
            std::vector<Vec3> v(static_cast<std::size_t>(clip->vertexCount));
            for (std::size_t k = 0; k < v.size(); ++k)
                v[k] = {f[3 * k].get<float>(), f[3 * k + 1].get<float>(),
                        f[3 * k + 2].get<float>()};
            clip->frames.push_back(std::move(v));
        }
    } catch (const nlohmann::json::exception& e) {
        // A missing key or a value of the wrong type throws inside the json library and ends up
        // here as an ordinary error.
        return fail(e.what());
    }
    if (clip->frames.empty()) return fail("no frames");
    return clip;
}

void VertexAnimation::fields(Fields& f) {
    f.field("clip", asset_);
    f.field("loop", loop_);
    f.field("playOnEnable", playOnEnable_);
    f.field("unscaled", unscaled_);
    f.field("speed", speed_);
}

void VertexAnimation::afterFields() {
    auto* asset = asset_.get();
    if (!asset) return;
    std::string error;
    if (auto clip = VertexClip::parse(asset->data, "vertex animation '" + asset->name + "'", error))
        setClip(std::move(clip));
    else
        log::error("VertexAnimation on '", object().path(), "': ", error);
}

// Rewinds to the start but leaves playing_ alone; a null clip empties the positions.
void VertexAnimation::setClip(std::shared_ptr<const VertexClip> clip) {
    clip_ = std::move(clip);
    time_ = 0;
    refresh();
}

void VertexAnimation::play() {
    playing_ = clip_ != nullptr;
    // A clip that has played to its end starts over, while one stopped midway resumes.
    if (!loop_ && clip_ && time_ >= clip_->length()) time_ = 0;
}

void VertexAnimation::stop() {
    playing_ = false;
}

// Takes effect at once, playing or not. The time is stored as given; refresh wraps or clamps its
// own copy.
void VertexAnimation::setTime(float seconds) {
    time_ = seconds;
    refresh();
}

float VertexAnimation::normalizedTime() const {
    const float length = clip_ ? clip_->length() : 0.f;
    if (length <= 0) return 0;
    return std::clamp(loop_ ? std::fmod(time_, length) / length : time_ / length, 0.f, 1.f);
}

void VertexAnimation::refresh() {
    if (!clip_) {
        vertices_.clear();
        return;
    }
    const auto& frames = clip_->frames;
    const float length = clip_->length();
    float t = time_;
    if (length <= 0)
        t = 0;
    else if (loop_)
        t = std::fmod(std::fmod(t, length) + length, length);
    else
        t = std::clamp(t, 0.f, length);
    // At 10 fps, t = 0.25 gives 2.5: frames 2 and 3, blended half and half. On the last frame j
    // equals i, so nothing past the end is read.
    const float at = t * clip_->fps;
    const auto i = std::min(static_cast<std::size_t>(at), frames.size() - 1);
    const auto j = std::min(i + 1, frames.size() - 1);
    const float u = at - static_cast<float>(i);
    vertices_.resize(frames[i].size());
    for (std::size_t k = 0; k < vertices_.size(); ++k)
        vertices_[k] = frames[i][k] + (frames[j][k] - frames[i][k]) * u;
}

void VertexAnimation::animate(float dt, float unscaledDt) {
    if (!playing_ || !clip_) return;
    time_ += (unscaled_ ? unscaledDt : dt) * speed_;
    if (!loop_ && time_ >= clip_->length()) {
        // Pinned to the length so that the refresh below shows exactly the last frame.
        time_ = clip_->length();
        playing_ = false;
    }
    refresh();
}

void VertexAnimation::onEnable() {
    AnimationSystem::current().add(*this);
    if (playOnEnable_) play();
}

void VertexAnimation::onDisable() {
    // playing_ and time_ are kept, so enabling again continues where it was.
    AnimationSystem::leave(*this);
}

}  // namespace eng
