/*
 * Turns a stored mesh into world-space triangles, taking the vertex positions either as authored
 * or from a baked clip. Once the fields are loaded, the clip asset is parsed and kept only if it
 * fits the mesh. At draw time worldTriangles asks positionsAt for the positions at the shared
 * clock, then applies the object's transform, colours and uvs. Playback keeps no state of its own:
 * the frame follows from the clock and the animation values, which come from the property block
 * first and the material second.
 */
#include "engine/anim/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

float MaterialPropertyBlock::getFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 MaterialPropertyBlock::getVector(const std::string& name, Vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

// Gives 0 when there is no current player, so positions can still be asked for outside a running
// scene.
float BakedClock() {
    return Player::hasCurrent() ? static_cast<float>(time().timeSinceLevelLoad) : 0.f;
}

void MeshRenderer::fields(Fields& f) {
    WorldRenderer::fields(f);
    f.field("vertices", vertices);
    f.field("triangles", triangles);
    f.field("colors", colors);
    f.field("uvs", uvs);
    f.field("mainTexture", mainTexture);
    f.field("bakedClip", bakedAsset_);
}

// Runs after the fields are read because the check needs the loaded vertices. A clip that fails to
// parse or has another vertex count is logged and not taken, and baked_ stays as it was.
void MeshRenderer::afterFields() {
    auto* asset = bakedAsset_.get();
    if (!asset) return;
    std::string error;
    auto clip = VertexClip::parse(asset->data, "baked clip '" + asset->name + "'", error);
    if (!clip)
        log::error(error);
    else if (clip->vertexCount != static_cast<int>(vertices.size()))
        log::error("baked clip '", asset->name, "' has ", clip->vertexCount, " vertices, the mesh ",
                   vertices.size());
    else
        baked_ = std::move(clip);
}

std::vector<Vec3> MeshRenderer::positionsAt(float clock) const {
    auto* m = material.value().get();
    // Any missing piece, or a material of another effect, falls back to the authored mesh.
    if (!baked_ || baked_->frames.empty() || !m || m->effect != "bakedVertex") return vertices;
    Vec4 anim = block_.getVector("_AnimTime", m->getVector("_AnimTime"));
    bool loop = block_.getFloat("_AnimLoop", m->getFloat("_AnimLoop", 0)) >= 0.5f;
    float phase = (clock - anim.w) * anim.z;  // clip lengths since the start
    // Subtracting the floor also wraps times before the start: -0.25 becomes 0.75. Without
    // looping, the phase holds at either end.
    phase = loop ? phase - std::floor(phase) : std::clamp(phase, 0.f, 1.f);
    float last = static_cast<float>(baked_->frames.size() - 1);
    // With _AnimTime (10, 5, 2, 1) and clock 1.3125 the phase is 0.625, so the frame is 10 + 0.625
    // * 4 = 12.5: halfway between frames 12 and 13. The clamp keeps a range that runs past the
    // clip on its last frame.
    float frame = std::clamp(anim.x + phase * std::max(0.f, anim.y - 1), 0.f, last);
    auto a = static_cast<std::size_t>(std::floor(frame));
    std::size_t b = std::min(a + 1, baked_->frames.size() - 1);
    float t = frame - static_cast<float>(a);
    std::vector<Vec3> out(baked_->frames[a].size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = baked_->frames[a][i] + (baked_->frames[b][i] - baked_->frames[a][i]) * t;
    return out;
}

bool MeshRenderer::digest(Digest& d) const {
    WorldRenderer::digest(d);
    // False tells the caller that the digest can't stand for what is drawn, since the positions
    // change with the clock alone.
    if (baked_) return false;
    d.pointer(mainTexture.get());
    for (Vec3 v : vertices) d.real(v.x), d.real(v.y), d.real(v.z);
    for (int t : triangles) d.word(static_cast<std::uint64_t>(t));
    for (const Color& c : colors) d.color(c);
    for (Vec2 uv : uvs) d.vec(uv);
    return true;
}

void MeshRenderer::worldTriangles(std::vector<Vertex>& out) const {
    std::vector<Vec3> pos = positionsAt(BakedClock());
    Mat4 w = transform().localToWorld();
    auto valid = [&](int v) { return v >= 0 && static_cast<std::size_t>(v) < pos.size(); };
    // One or two leftover indices at the end are ignored, and a triangle with an index out of
    // range is dropped whole. Colours and uvs are checked per vertex, so short arrays give white
    // and a zero uv.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!valid(triangles[i]) || !valid(triangles[i + 1]) || !valid(triangles[i + 2])) continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            auto v = static_cast<std::size_t>(triangles[k]);
            out.push_back({w.point(pos[v]).xy(), v < colors.size() ? colors[v] : Color::white(),
                           v < uvs.size() ? uvs[v] : Vec2{}});
        }
    }
}

}  // namespace eng
