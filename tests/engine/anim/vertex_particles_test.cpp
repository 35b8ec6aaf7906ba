/*
 * Steps vertex clips and particle emitters in frames of 0.1 s and compares them with values worked
 * out by hand. Emitters come from a helper that leaves their object inactive, so a test sets the
 * fields first and then activates the object or calls emit itself.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

class VertexTest : public AnimTest {};

TEST_F(VertexTest, PlaysFramesWithInterpolationAndLoop) {
    std::string error;
    auto clip = eng::VertexClip::parse(nlohmann::json::parse(R"({"fps": 5, "vertexCount": 1,
        "frames": [[0, 0, 0], [1, 0, 0], [1, 2, 0]]})"),
                                       "wave.json", error);
    ASSERT_TRUE(clip) << error;
    // Three frames have two gaps between them, and 2 / 5 fps = 0.4 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.4f);
    auto obj = eng::Object::create("Flag");
    auto& v = obj->add<eng::VertexAnimation>();
    v.setClip(clip);
    v.setLoop(false);
    v.play();
    frames(1);  // 0.1 s: halfway to frame 1
    EXPECT_NEAR(v.vertices()[0].x, 0.5f, 1e-4f);
    frames(2);  // 0.3 s: halfway from frame 1 to 2
    EXPECT_NEAR(v.vertices()[0].y, 1, 1e-4f);
    // At 0.6 s the clip is past its 0.4 s; without looping it stops and holds the last frame.
    frames(3);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.vertices()[0], (eng::Vec3{1, 2, 0}));

    v.setLoop(true);
    v.setTime(0.5f);  // wraps to 0.1
    EXPECT_NEAR(v.vertices()[0].x, 0.5f, 1e-4f);

    // Two vertices need six numbers in each frame, but frame 0 has three.
    EXPECT_FALSE(eng::VertexClip::parse(
        nlohmann::json::parse(R"({"vertexCount": 2, "frames": [[0, 0, 0]]})"), "bad.json", error));
    EXPECT_NE(error.find("frame 0"), std::string::npos);
}

class ParticleTest : public AnimTest {
protected:
    eng::ParticleEmitter& emitter() {
        auto obj = eng::Object::create("Sparks");
        obj->setActive(false);
        auto& e = obj->add<eng::ParticleEmitter>();
        // A fixed seed makes the random draws repeat from run to run and from one emitter to the
        // next.
        e.seed = 7;
        return e;
    }
};

TEST_F(ParticleTest, RateBurstsLifetimeAndDuration) {
    auto& e = emitter();
    e.rate = 10;
    e.bursts = {{0.5f, 20}};
    e.lifetime = {0.35f, 0.35f};
    e.duration = 1;
    e.loop = false;
    e.object().setActive(true);  // plays on awake
    EXPECT_TRUE(e.isEmitting());
    frames(1);  // the first frame: 0.1 s, one particle
    EXPECT_EQ(e.particleCount(), 1u);
    frames(4);                               // 0.5 s: the burst
    EXPECT_EQ(e.particleCount(), 4u + 20u);  // the one born at 0.1 s lived 0.35 s
    // At 0.9 s the burst is 0.4 s old and gone; the particles born at 0.6, 0.7, 0.8 and 0.9 s
    // remain.
    frames(4);
    EXPECT_EQ(e.particleCount(), 4u);
    // At 1.0 s the duration ends emission, but the youngest particles live on until a later frame.
    frames(1);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isAlive());
    frames(4);
    EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticleTest, GravitySpeedSizeAndColourOverLife) {
    auto& e = emitter();
    e.playOnAwake = false;
    e.rate = 0;
    e.speed = {2, 2};
    e.spreadAngle = 0;
    e.gravity = {0, -10};
    e.lifetime = {1, 1};
    e.startSize = {1, 1};
    e.endSizeScale = 0;
    e.startColor = {1, 1, 1, 1};
    e.endColor = {1, 0, 0, 0};
    e.object().transform().setPosition({3, 0, 0});
    e.object().setActive(true);
    e.emit(1);
    frames(5);  // 0.5 s of flight, stepped at 0.1
    const eng::Particle& p = e.particles().front();
    EXPECT_NEAR(p.position.x, 3, 1e-4f);
    // Each step changes the velocity before the position, so gravity adds up as 1+2+3+4+5 = 15
    // steps: 1 - 1.5 = -0.5, not the -0.25 of the exact parabola.
    EXPECT_NEAR(p.position.y, 2 * 0.5f - 10 * (0.1f * 0.1f) * 15, 1e-3f);  // semi-implicit steps
    EXPECT_NEAR(e.sizeOf(p), 0.5f, 1e-4f);
    EXPECT_NEAR(e.colorOf(p).g, 0.5f, 1e-4f);
    std::vector<eng::Vertex> tris;
    e.worldTriangles(tris);
    // One particle is one quad: two triangles of three vertices.
    EXPECT_EQ(tris.size(), 6u);
}

TEST_F(ParticleTest, StopClearCapAndSameSeedSameParticles) {
    auto& a = emitter();
    a.maxParticles = 5;
    // In 0.3 s this rate would give about 30 particles, so the cap of 5 is what counts.
    a.rate = 100;
    a.speed = {1, 3};
    a.object().setActive(true);
    frames(3);
    EXPECT_EQ(a.particleCount(), 5u);
    // Stopping only ends emission and leaves the living particles; clear() removes them.
    a.stop();
    EXPECT_FALSE(a.isEmitting());
    EXPECT_TRUE(a.isAlive());
    a.clear();
    EXPECT_FALSE(a.isAlive());

    auto& b = emitter();
    auto& c = emitter();
    for (auto* e : {&b, &c}) {
        e->speed = {1, 3};
        e->spreadAngle = 60;
    }
    // Both objects are still inactive: emit works without activation, and equal seeds give equal
    // velocities in the same order.
    b.emit(3);
    c.emit(3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.particles()[i].velocity, c.particles()[i].velocity);
}

}  // namespace
