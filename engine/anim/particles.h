// A sprite particle emitter: particles born at a rate and in bursts over a duration (looped
// or once), flying out in a cone around the object's up direction, pulled by gravity, with
// size and colour over their life. Drawn by the renderer as a world renderer (sorting layer
// and order in layer like sprites); the particles can be read for tests and tools.
//
//   auto& fx = obj->add<eng::ParticleEmitter>();     // or authored in an effect template
//   fx.rate = 0; fx.bursts = {{0, 30}}; fx.loop = false;
//   fx.play();
//   if (!fx.isAlive()) eng::destroy(obj.get());     // done emitting and every particle gone
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/render/world_renderers.h"

namespace eng {

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    void fields(Fields& f) {
        f.field("time", time);
        f.field("count", count);
    }
};

struct Particle {
    Vec3 position;  // world space, or the emitter's local space when not simulating in world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // the start size; sizeOverLife scales it
    float life() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

class ParticleEmitter : public WorldRenderer, public Animated {
    ENG_COMPONENT(ParticleEmitter)
public:
    // Authored settings.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float rate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    Vec2 lifetime{1, 1};  // random between x and y
    Vec2 speed{1, 1};
    Vec2 startSize{0.2f, 0.2f};
    float endSizeScale = 1;  // size at the end of life over the start size
    Color startColor = Color::white();
    // Colour over life: the start colour is tinted from white at birth to this at the end,
    // so the default leaves a particle its start colour.
    Color endColor = Color::white();
    Vec2 gravity{0, 0};      // world units per second squared
    float spreadAngle = 25;  // degrees each side of up
    float radius = 0;        // birth circle around the object
    int maxParticles = 1000;
    bool worldSpace = true;
    bool unscaled = false;
    int seed = 0;  // 0: from the object's id

    void fields(Fields& f) override;

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = AssetRef<Sprite>(std::move(sprite));
    }

    // From the start of a cycle; particles alive go on.
    void play();
    // Stops emitting; with clear the living particles go too.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Adds `count` particles now.
    void emit(int count);

    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    // The particle's colour and size now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void animate(float dt, float unscaledDt) override;
    void worldTriangles(std::vector<Vertex>& out) const override;
    // Known only while nothing is alive (living particles move every frame).
    bool digest(Digest& d) const override;
    std::shared_ptr<Texture> texture() const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void seedOnce();
    float random(Vec2 range);
    void spawn();

    AssetRef<Sprite> sprite_;
    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float pending_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace eng
