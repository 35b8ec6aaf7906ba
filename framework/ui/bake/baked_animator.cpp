#include "framework/ui/bake/baked_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"

namespace gf::Bake {

namespace {
const std::string kAnimTime = "_AnimTime", kAnimLoop = "_AnimLoop";
}

void AnimationData::fields(eng::Fields& f) {
    f.field("name", name);
    f.field("startFrame", startFrame);
    f.field("lengthFrames", lengthFrames);
    f.field("lengthSeconds", lengthSeconds);
    f.field("looping", looping);
}

void BakedAnimator::fields(eng::Fields& f) {
    f.field("animationData", animationData);
    f.field("autoPlayAnimation", autoPlayAnimation);
}

void BakedAnimator::awake() {
    renderer_ = eng::Ref<eng::MeshRenderer>(object().get<eng::MeshRenderer>());
}

void BakedAnimator::start() {
    if (!autoPlayAnimation.empty()) Play(autoPlayAnimation, true);
}

void BakedAnimator::ApplyAnimationProperties() {
    if (!current_) return;
    if (!renderer_) renderer_ = eng::Ref<eng::MeshRenderer>(object().get<eng::MeshRenderer>());
    if (renderer_) renderer_->GetPropertyBlock(block_);
    block_.setFloat(kAnimLoop, loop_ ? 1.f : 0.f);
    block_.setVector(kAnimTime,
                     {current_->startFrame, current_->lengthFrames,
                      1 / std::max(current_->lengthSeconds, 0.01f), animationStartTime_});
    if (renderer_) renderer_->SetPropertyBlock(block_);
}

void BakedAnimator::Play(const std::string& name, bool loop) {
    if (paused_) {
        pending_ = name;
        return;
    }
    if (animationData.empty()) return;
    loop_ = loop;
    animationStartTime_ = timeLoad();
    auto it = std::find_if(animationData.begin(), animationData.end(),
                           [&](const AnimationData& a) { return a.name == name; });
    current_ = it == animationData.end() ? animationData.front() : *it;
    ApplyAnimationProperties();
}

void BakedAnimator::Pause() {
    if (!current_) return;
    paused_ = true;
    pending_ = current_->name;
    // A zero-length clip keeps its phase over the same 0.01 s floor as its rate.
    pausedOffset_ =
        std::fmod(timeLoad() - animationStartTime_, std::max(current_->lengthSeconds, 0.01f));
}

void BakedAnimator::Resume() {
    paused_ = false;
    pausedOffset_ = 0;
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        pending_.clear();
        Play(name, true);
    }
}

void BakedAnimator::Reset() {
    paused_ = loop_ = false;
    current_.reset();
    pausedOffset_ = 0;
    pending_.clear();
    animationStartTime_ = 0;
}

void BakedAnimator::update() {
    if (!paused_ || !current_) return;
    animationStartTime_ = timeLoad() - pausedOffset_;
    ApplyAnimationProperties();
}

void TestBakedAnimator::update() {
    auto* animator = object().get<BakedAnimator>();
    auto* input = eng::player().get<eng::Input>();
    if (!animator || !input) return;
    if (input->getKeyDown(eng::key::Space)) {
        if (animator->IsAnimationPaused())
            animator->Resume();
        else
            animator->Pause();
    }
    if (input->getKeyDown('c') && !animator->animationData.empty()) {
        index_ = (index_ + 1) % static_cast<int>(animator->animationData.size());
        animator->Play(animator->animationData[static_cast<std::size_t>(index_)].name, true);
    }
}

}  // namespace gf::Bake
