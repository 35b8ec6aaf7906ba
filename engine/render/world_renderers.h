// World renderers: sprites and lines drawn by every camera that sees their object's layer,
// ordered by sorting layer, then order in layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/indexed_set.h"
#include "engine/core/shown.h"
#include "engine/render/camera.h"
#include "engine/render/digest.h"
#include "engine/render/geometry.h"

namespace eng {

class Player;

// Shared by world renderers: material, sorting and the triangles in world space.
class WorldRenderer : public Component {
public:
    Shown<AssetRef<Material>> material;  // none: the default effect
    Shown<std::string> sortingLayerName = std::string("Default");
    Shown<int> sortingOrder = 0;

    void fields(Fields& f) override;
    // Triangles in world space (x, y; the object's z is ignored by the orthographic cameras).
    virtual void worldTriangles(std::vector<Vertex>& out) const = 0;
    // The same triangles in screen pixels through a camera's view, appended to out (what the
    // draw list takes). Renderers with a quicker way than worldTriangles override it.
    virtual void screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const;
    virtual std::shared_ptr<Texture> texture() const { return nullptr; }
    // The same texture, for comparing (the list reads it per renderer; a copy of the shared
    // pointer costs two atomic counts).
    virtual const Texture* drawnTexture() const { return texture().get(); }
    // Adds what the triangles are made of, besides the transforms and the enabled state the
    // world's draw version follows; false: unknown (the source is then built every frame).
    virtual bool digest(Digest& d) const;
    // True when every change to what it draws raises the world's draw version (its fields are
    // Shown, its setters raise it): the frame's stamp then never reads it. The others are
    // digested every frame.
    virtual bool watched() const { return false; }

protected:
    void enableChanged(bool on) override;
};

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public WorldRenderer {
    ENG_COMPONENT(SpriteRenderer)
public:
    Shown<Color> color = Color::white();
    Shown<bool> flipX = false, flipY = false;
    Shown<SpriteDrawMode> drawMode = SpriteDrawMode::Simple;
    Shown<Vec2> size = Vec2{1, 1};  // world units, for sliced drawing

    void fields(Fields& f) override;
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(std::shared_ptr<Sprite> sprite);
    // Told whenever the sprite changes; returns an id for unregistering.
    int registerSpriteChanged(std::function<void(SpriteRenderer&)> fn);
    void unregisterSpriteChanged(int id);
    // Local bounds of what is drawn.
    Rect localBounds() const;

    void worldTriangles(std::vector<Vertex>& out) const override;
    void screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const override;
    std::shared_ptr<Texture> texture() const override;
    const Texture* drawnTexture() const override;
    bool digest(Digest& d) const override;
    bool watched() const override { return true; }

private:
    AssetRef<Sprite> sprite_;
    std::vector<std::pair<int, std::function<void(SpriteRenderer&)>>> spriteChanged_;
    int ids_ = 0;
    // The last simple quad in screen pixels and everything it was worked out from: a board
    // redraws every frame one card moves, and the cards that stay copy their quads.
    struct QuadKey {
        std::uint64_t viewKey = 0;  // 0: nothing kept
        std::uint32_t worldVersion = 0;
        const Sprite* sprite = nullptr;
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Rect rect;
        Vec2 pivot;
        float pixelsPerUnit = 0;
        Color color;
        Vec2 size;
        unsigned flags = 0;  // flips and draw mode
        bool operator==(const QuadKey&) const = default;
    };
    mutable QuadKey quadKey_;
    mutable Vertex quad_[6];
};

class LineRenderer : public WorldRenderer {
    ENG_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    void fields(Fields& f) override;
    void worldTriangles(std::vector<Vertex>& out) const override;
    bool digest(Digest& d) const override;
};

// The enabled world renderers that are not watched, digested by the world's stamp each frame.
class DigestedRenderers {
public:
    static DigestedRenderers& of(Player& player);
    void set(WorldRenderer* r, bool on) { items_.set(r, on); }
    const std::vector<WorldRenderer*>& items() const { return items_.items(); }

private:
    IndexedSet<WorldRenderer> items_;
};

// Adds the renderer's source of world-renderer items (one per renderer per camera).
class Renderer;
void addWorldSource(Renderer& renderer);
// What a camera's view depends on besides its transform.
void digestCamera(const Camera& camera, Digest& d);

}  // namespace eng
