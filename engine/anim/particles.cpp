/*
 * Simulates sprite particles on the CPU and turns the living ones into quads. While the emitter is
 * enabled the animation system holds it; each animate call ages, moves and removes particles, then
 * walks the emission time forward and spawns what the rate and the bursts owe. Births by rate,
 * burst or a direct emit all go through spawn, which draws its random values from one generator
 * and respects the particle limit. Size and colour are not stored per step but worked out from a
 * particle's age when drawn.
 */
#include "engine/anim/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/sprite_mesh.h"

namespace eng {

void ParticleEmitter::fields(Fields& f) {
    WorldRenderer::fields(f);
    f.field("sprite", sprite_);
    f.field("duration", duration);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
    f.field("rate", rate);
    f.field("bursts", bursts);
    f.field("lifetime", lifetime);
    f.field("speed", speed);
    f.field("startSize", startSize);
    f.field("endSizeScale", endSizeScale);
    f.field("startColor", startColor);
    f.field("endColor", endColor);
    f.field("gravity", gravity);
    f.field("spreadAngle", spreadAngle);
    f.field("radius", radius);
    f.field("maxParticles", maxParticles);
    f.field("worldSpace", worldSpace);
    f.field("unscaled", unscaled);
    f.field("seed", seed);
}

// An equal or reversed range gives x without drawing a number, as the distribution needs its lower
// bound first.
float ParticleEmitter::random(Vec2 range) {
    if (range.y <= range.x) return range.x;
    return std::uniform_real_distribution<float>(range.x, range.y)(rng_);
}

// Seeds at the first play or emit only, so a replay continues the random sequence, and changing
// seed after that has no effect.
void ParticleEmitter::seedOnce() {
    if (!seeded_) {
        rng_.seed(seed != 0 ? static_cast<std::uint32_t>(seed)
                            : static_cast<std::uint32_t>(object().id()));
        seeded_ = true;
    }
}

void ParticleEmitter::play() {
    seedOnce();
    emitting_ = true;
    time_ = 0;
    pending_ = 0;
    // animate indexes these flags by burst, so there must be one for each.
    burstDone_.assign(bursts.size(), false);
}

void ParticleEmitter::stop(bool clearAll) {
    emitting_ = false;
    if (clearAll) clear();
}

void ParticleEmitter::emit(int count) {
    seedOnce();
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    const float angle = random({-spreadAngle, spreadAngle}) * kDeg2Rad;
    // Angle 0 points along local +y and positive angles turn counter-clockwise: 90 degrees gives
    // (-1, 0).
    const Vec3 localDir{-std::sin(angle), std::cos(angle), 0};
    // The distance is drawn evenly, not the area, so births are denser near the centre.
    const float r = radius > 0 ? random({0, radius}) : 0.f;
    const float around = random({0, 2 * kPi});
    const Vec3 localPos{r * std::cos(around), r * std::sin(around), 0};
    const float v = random(speed);
    if (worldSpace) {
        const Mat4 m = transform().localToWorld();
        p.position = m.point(localPos);
        const Vec3 dir = m.vector(localDir);
        const float len = dir.length();
        // Dividing by the length keeps the object's scale out of the speed. A transform that
        // flattens the direction to zero gives a particle at rest.
        p.velocity = len > 0 ? dir * (v / len) : Vec3{};
    } else {
        p.position = localPos;
        p.velocity = localDir * v;
    }
    p.lifetime = random(lifetime);
    p.size = random(startSize);
    particles_.push_back(p);
}

void ParticleEmitter::animate(float dt, float unscaledDt) {
    const float step = unscaled ? unscaledDt : dt;
    if (step <= 0) return;
    // Age and move first, so particles born this step start at their birth point.
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity += Vec3{gravity.x, gravity.y, 0} * step;
        p.position += p.velocity * step;
    }
    // The erase keeps the order of the survivors, which the draw order relies on.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;

    float left = step;
    // The step is cut at cycle ends. With duration 1, time_ 0.75, rate 10 and a step of 0.5, the
    // first slice of 0.25 owes 2.5: two are born and 0.5 is kept. After the wrap the second slice
    // brings it to 3, so three more are born.
    while (left > 0 && emitting_) {
        const float cycleLeft = duration - time_;
        const float slice = duration > 0 ? std::min(left, cycleLeft) : left;
        const float from = time_;
        time_ += slice;
        left -= slice;
        pending_ += rate * slice;
        const int born = static_cast<int>(pending_);
        pending_ -= static_cast<float>(born);
        emit(born);
        // Both ends of the slice count, so a burst at 0 or exactly at the duration fires. The flag
        // stops one on the border of two slices from firing twice.
        for (std::size_t i = 0; i < bursts.size(); ++i)
            if (!burstDone_[i] && bursts[i].time >= from && bursts[i].time <= time_) {
                burstDone_[i] = true;
                emit(bursts[i].count);
            }
        if (duration > 0 && time_ >= duration) {
            if (loop) {
                time_ = 0;
                burstDone_.assign(bursts.size(), false);
            } else {
                emitting_ = false;
            }
        }
        // Without a positive duration there is no cycle to end: emission goes on until stop, and
        // each burst fires at most once per play.
        if (duration <= 0) break;
    }
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    return startColor * Color::lerp(Color::white(), endColor, clamp01(p.life()));
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    // With endSizeScale 0.5, a particle halfway through its life has 0.75 of its start size.
    return p.size * (1.f + (endSizeScale - 1.f) * clamp01(p.life()));
}

bool ParticleEmitter::digest(Digest& d) const {
    WorldRenderer::digest(d);
    return !isAlive();
}

void ParticleEmitter::worldTriangles(std::vector<Vertex>& out) const {
    const Sprite* s = sprite_.get();
    // The particle size is the quad's width; a 64 by 32 sprite gets half of it as height, and no
    // sprite gives a square.
    const float aspect = s && s->rect.width > 0 ? s->rect.height / s->rect.width : 1.f;
    const Mat4 m = transform().localToWorld();
    // Oldest first, so the newest particles draw on top.
    for (const Particle& p : particles_) {
        const Vec3 at = worldSpace ? p.position : m.point(p.position);
        const float w = sizeOf(p);
        const float h = w * aspect;
        appendSprite(out, s, {at.x - w / 2, at.y - h / 2, w, h}, colorOf(p), false);
    }
}

std::shared_ptr<Texture> ParticleEmitter::texture() const {
    return sprite_.get() ? sprite_->texture : nullptr;
}

void ParticleEmitter::onEnable() {
    AnimationSystem::current().add(*this);
    if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
    // Particles and emitting_ are left as they are, so enabling again continues from there unless
    // playOnAwake restarts the cycle.
    AnimationSystem::leave(*this);
}

}  // namespace eng
