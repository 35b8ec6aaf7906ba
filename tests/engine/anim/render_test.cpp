/*
 * Draws one motionless red particle with a headless 100 by 100 renderer, then reads back a pixel
 * inside its quad and one outside.
 */
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "fixture.h"

namespace {

class ParticleRenderTest : public AnimTest {};

// Particles draw through the renderer's world source like sprites.
TEST_F(ParticleRenderTest, ParticlesAreDrawnAsColouredQuads) {
    eng::Renderer& r =
        eng::startRenderer(*player_, {.headless = true, .width = 100, .height = 100});
    ASSERT_TRUE(r.ok()) << r.error();
    auto cam = eng::Object::create("Camera");
    auto& camera = cam->add<eng::Camera>();
    camera.backgroundColor = eng::Color::black();
    cam->transform().setPosition({0, 0, -10});

    auto fx = eng::Object::create("Sparks");
    // The object stays inactive while the fields are set, so playOnAwake is already false when
    // activation wakes the emitter.
    fx->setActive(false);
    auto& e = fx->add<eng::ParticleEmitter>();
    e.playOnAwake = false;
    e.speed = {0, 0};
    e.startSize = {4, 4};
    e.lifetime = {10, 10};
    e.startColor = e.endColor = {1, 0, 0, 1};
    fx->setActive(true);
    e.emit(1);
    player_->frame();
    // At 10 pixels to a unit the still quad covers about pixels 30 to 70, so (50, 50) lies inside
    // it.
    const eng::Color centre = r.pixel(50, 50);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    const eng::Color corner = r.pixel(2, 2);  // the quad is 4 of the 10 units wide
    EXPECT_LT(corner.r, 0.1f);
}

}  // namespace
