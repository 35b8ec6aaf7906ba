// BakedAnimator: tells a mesh renderer's baked-vertex effect which frames to play, from when
// and whether to loop ("_AnimTime", "_AnimLoop" on its property block). Pausing keeps the phase
// by moving the start time along with the clock (eng::BakedClock, the effect's own).
// TestBakedAnimator drives it from the keyboard: space pauses and resumes, C plays the next
// clip.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/mesh_renderer.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace gf::Bake {

struct AnimationData {
    std::string name;
    float startFrame = 0, lengthFrames = 0, lengthSeconds = 0;
    bool looping = false;
    void fields(eng::Fields& f);
};

// What the baking step writes: positions per frame.
struct AnimationVertexData {
    std::vector<std::vector<eng::Vec3>> vectors;
    std::string name;
    bool looping = false;
    float lengthSeconds = 0;
};

class BakedAnimator : public eng::Component {
    ENG_COMPONENT(BakedAnimator)
public:
    std::vector<AnimationData> animationData;
    std::string autoPlayAnimation;

    void fields(eng::Fields& f) override;
    void Play(const std::string& name, bool loop);
    void Pause();
    void Resume();
    void Reset();
    bool IsAnimationPaused() const { return paused_; }
    float timeLoad() const { return eng::BakedClock(); }

    float animationStartTime() const { return animationStartTime_; }
    float pausedOffset() const { return pausedOffset_; }
    const AnimationData* currentPlayAnimation() const { return current_ ? &*current_ : nullptr; }
    const std::string& pendingAnimation() const { return pending_; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void ApplyAnimationProperties();
    eng::Ref<eng::MeshRenderer> renderer_;
    eng::MaterialPropertyBlock block_;
    float animationStartTime_ = 0, pausedOffset_ = 0;
    std::optional<AnimationData> current_;
    bool loop_ = false, paused_ = false;
    std::string pending_;
};

class TestBakedAnimator : public eng::Component {
    ENG_COMPONENT(TestBakedAnimator)

protected:
    void update() override;

private:
    int index_ = 0;
};

}  // namespace gf::Bake
