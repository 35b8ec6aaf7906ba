// MeshRenderer: a mesh drawn in the world (vertices, triangles, colours, uvs in local space)
// with a per-renderer property block, and the baked-vertex effect: a material of effect
// "bakedVertex" plays the frames of the renderer's baked clip from the block's
//   "_AnimTime" = (first frame, frame count, clip lengths per second, start time)
//   "_AnimLoop" = 1 to wrap, else hold the last frame
// on the clock BakedClock() (time since the scene loaded), blending between frames.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/vertex_animation.h"
#include "engine/render/world_renderers.h"

namespace eng {

// Per-renderer values that override the material's.
class MaterialPropertyBlock {
public:
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    void setVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
    float getFloat(const std::string& name, float fallback = 0) const;
    Vec4 getVector(const std::string& name, Vec4 fallback = {}) const;
    bool isEmpty() const { return floats_.empty() && vectors_.empty(); }
    void clear() { floats_.clear(), vectors_.clear(); }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
};

// The clock the baked-vertex effect and its players share.
float BakedClock();

class MeshRenderer : public WorldRenderer {
    ENG_COMPONENT(MeshRenderer)
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors;  // one per vertex, or none: white
    std::vector<Vec2> uvs;      // one per vertex, or none
    AssetRef<Texture> mainTexture;

    void fields(Fields& f) override;
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // The baked frames the baked-vertex effect plays (vertex count = vertices.size()).
    void setBakedClip(std::shared_ptr<const VertexClip> clip) { baked_ = std::move(clip); }
    const VertexClip* bakedClip() const { return baked_.get(); }
    // The positions drawn at this clock time (the effect's frame, or the mesh as it is).
    std::vector<Vec3> positionsAt(float clock) const;

    void worldTriangles(std::vector<Vertex>& out) const override;
    std::shared_ptr<Texture> texture() const override { return mainTexture.shared(); }
    // Known unless baked frames play (they follow the clock).
    bool digest(Digest& d) const override;

protected:
    void afterFields() override;

private:
    AssetRef<AnimationClipAsset> bakedAsset_;
    std::shared_ptr<const VertexClip> baked_;
    MaterialPropertyBlock block_;
};

}  // namespace eng
