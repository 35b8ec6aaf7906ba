// Baked vertex animation: frames of vertex positions sampled at a fixed rate, played back with
// a time, a speed and a loop flag. The current positions are interpolated between frames.
//
// Data JSON (of an eng::AnimationClipAsset):
//   {"fps": 30, "vertexCount": 3, "frames": [[x, y, z,  x, y, z,  x, y, z], ...]}
// A clip of N frames lasts (N - 1) / fps seconds; a looping one runs from the last frame
// straight to the first, so baked loops repeat their first frame at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

struct VertexClip {
    float fps = 30;
    int vertexCount = 0;
    std::vector<std::vector<Vec3>> frames;

    float length() const;
    // Errors name the source and the frame.
    static std::shared_ptr<VertexClip> parse(const nlohmann::json& data, const std::string& source,
                                             std::string& error);
};

class VertexAnimation : public Component, public Animated {
    ENG_COMPONENT(VertexAnimation)
public:
    void fields(Fields& f) override;

    void setClip(std::shared_ptr<const VertexClip> clip);
    const VertexClip* clip() const { return clip_.get(); }

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    void setTime(float seconds);
    // time / length, 0..1 (a looping clip wraps).
    float normalizedTime() const;
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    // The positions at the current time (empty without a clip).
    const std::vector<Vec3>& vertices() const { return vertices_; }

    void animate(float dt, float unscaledDt) override;

protected:
    void afterFields() override;
    void onEnable() override;
    void onDisable() override;

private:
    void refresh();

    AssetRef<AnimationClipAsset> asset_;
    bool loop_ = true;
    bool playOnEnable_ = true;
    bool unscaled_ = false;
    float speed_ = 1;

    std::shared_ptr<const VertexClip> clip_;
    std::vector<Vec3> vertices_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace eng
