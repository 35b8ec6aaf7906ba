#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/effects.h"
#include "framework/ui/bake/baked_animator.h"

namespace gf::Bake {
namespace {

struct Host {
    eng::Player player{{.headless = true, .logToFile = false}};
    eng::Ref<eng::Object> obj = eng::Object::create("Model");
    eng::MeshRenderer& mesh = obj->add<eng::MeshRenderer>();
    BakedAnimator& anim = obj->add<BakedAnimator>();
    Host() {
        anim.animationData = {{"idle", 0, 3, 1, true}, {"jump", 3, 2, 0, false}};
        mesh.vertices = {{0, 0, 0}};
        mesh.triangles = {0, 0, 0};
        auto clip = std::make_shared<eng::VertexClip>();
        clip->vertexCount = 1;
        for (int f = 0; f < 5; ++f) clip->frames.push_back({{static_cast<float>(f), 0, 0}});
        mesh.setBakedClip(clip);
        mesh.material = eng::AssetRef<eng::Material>(eng::makeMaterial("bakedVertex"));
    }
    void seconds(double s) { player.runFrames(static_cast<std::int64_t>(std::lround(s * 60))); }
    eng::Vec4 animTime() const {
        eng::MaterialPropertyBlock b;
        mesh.GetPropertyBlock(b);
        return b.getVector("_AnimTime");
    }
};

TEST(BakedAnimator, PlayPauseResumeTable) {
    Host h;
    // An unknown name plays the first clip.
    h.anim.Play("none", true);
    ASSERT_TRUE(h.anim.currentPlayAnimation());
    EXPECT_EQ(h.anim.currentPlayAnimation()->name, "idle");
    EXPECT_EQ(h.animTime().z, 1);
    // A zero-length clip is sent at 1 / 0.01 = 100 lengths per second.
    h.anim.Play("jump", false);
    EXPECT_FLOAT_EQ(h.animTime().z, 100);
    eng::MaterialPropertyBlock b;
    h.mesh.GetPropertyBlock(b);
    EXPECT_EQ(b.getFloat("_AnimLoop", -1), 0);
    // Pausing it keeps a number, not a remainder by zero.
    h.seconds(0.5);
    h.anim.Pause();
    EXPECT_TRUE(std::isfinite(h.anim.pausedOffset()));
    h.anim.Resume();
    // Pausing 2.5 s into a 1-s loop keeps phase 0.5 for as long as the pause lasts.
    h.anim.Play("idle", true);
    h.seconds(2.5);
    h.anim.Pause();
    EXPECT_NEAR(h.anim.pausedOffset(), 0.5f, 1e-3);
    for (int i = 0; i < 3; ++i) {
        h.seconds(0.7);
        float phase = h.anim.timeLoad() - h.animTime().w;
        EXPECT_NEAR(phase, 0.5f, 1e-3);
    }
    // Play while paused plays nothing until Resume, which starts the clip last asked for.
    h.anim.Play("jump", true);
    EXPECT_EQ(h.anim.currentPlayAnimation()->name, "idle");
    h.anim.Resume();
    EXPECT_EQ(h.anim.currentPlayAnimation()->name, "jump");
    EXPECT_FALSE(h.anim.IsAnimationPaused());
    h.anim.Reset();
    EXPECT_FALSE(h.anim.currentPlayAnimation());
}

TEST(BakedAnimator, TheEffectPlaysTheFramesOnTheSharedClock) {
    Host h;
    h.anim.Play("idle", true);  // frames 0..2 over one second, looping
    float start = h.anim.timeLoad();
    struct Case {
        float at, x;
    } cases[] = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 1.5f}, {1.25f, 0.5f}};
    for (auto& c : cases) EXPECT_NEAR(h.mesh.positionsAt(start + c.at)[0].x, c.x, 1e-3) << c.at;
    // Not looping: holds the last frame.
    h.anim.Play("jump", false);
    EXPECT_NEAR(h.mesh.positionsAt(h.anim.timeLoad() + 5)[0].x, 4, 1e-3);
    // Another effect draws the mesh as it is.
    h.mesh.material = eng::AssetRef<eng::Material>(eng::makeMaterial("default"));
    EXPECT_EQ(h.mesh.positionsAt(start + 0.5f)[0].x, 0);
}

}  // namespace
}  // namespace gf::Bake
