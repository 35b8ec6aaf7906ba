// Graphics: UI components that draw. A graphic fills a vertex stream (populateMesh), the mesh
// modifiers on its object rewrite it in component order, and the canvas draws the result.
//
//   class Tilt : public eng::Component, public eng::MeshModifier {
//       void modifyMesh(eng::VertexStream& vh) override { ... vh.setUIVertex(v, i) ... }
//   };
//
// uv0 is (u, v) with v running down from the top row of the texture; uv1..uv3, normal and
// tangent travel with every vertex for effects that read them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Canvas;

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 from(Color c);
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct MeshVertex {
    Vec3 position;
    Color32 color;
    Vec4 uv0, uv1, uv2, uv3;
    Vec3 normal{0, 0, -1};
    Vec4 tangent{1, 0, 0, -1};
};

class VertexStream {
public:
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void clear() { verts_.clear(), indices_.clear(); }
    void addVert(const MeshVertex& v) { verts_.push_back(v); }
    void addVert(Vec3 position, Color32 color, Vec4 uv0);
    void addTriangle(int a, int b, int c);
    // Corners in order; triangles (0,1,2), (2,3,0).
    void addQuad(const MeshVertex (&quad)[4]);
    // Three vertices per triangle.
    void addTriangles(const std::vector<MeshVertex>& stream);
    // The mesh as a triangle list, three vertices per triangle.
    void readTriangles(std::vector<MeshVertex>& stream) const;
    void populateUIVertex(MeshVertex& v, int i) const {
        v = verts_.at(static_cast<std::size_t>(i));
    }
    void setUIVertex(const MeshVertex& v, int i) { verts_.at(static_cast<std::size_t>(i)) = v; }
    const std::vector<MeshVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<MeshVertex> verts_;
    std::vector<int> indices_;
};

class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(VertexStream& vh) = 0;
};

// How a masked graphic meets the masks above it: drawn inside them (Equal) or only outside
// them (NotEqual: the reverse mask).
enum class MaskCompare { Equal, NotEqual };

class Graphic : public Component {
public:
    static constexpr std::uint32_t kKind = kKindGraphic;
    using KindType = Graphic;
    Graphic() { addKind(kKind); }
    void fields(Fields& f) override;

    Color color() const { return color_; }
    void setColor(Color c);
    // none: the default effect. Shared materials change every user; instance() gives this
    // graphic its own copy.
    std::shared_ptr<Material> material() const { return material_.shared(); }
    void setMaterial(std::shared_ptr<Material> m);
    std::shared_ptr<Material> materialInstance();
    bool raycastTarget = true;
    bool maskable = true;

    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    void setVerticesDirty() { markStale(); }
    void setMaterialDirty() { markStale(); }
    void setAllDirty() { markStale(); }

    // The mesh after modifiers, in local space; rebuilt when dirty or the rect changed.
    const VertexStream& mesh();
    // Extra test for hits inside the rect (alpha threshold, custom shapes).
    virtual bool raycastLocationValid(Vec2 screen) const;
    virtual MaskCompare maskComparison() const { return MaskCompare::Equal; }

    // The tint applied on top of the mesh colours (transitions fade it).
    Color tint() const { return tint_; }
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Draw position last frame: -1 when not drawn.
    int depth() const { return depth_; }

protected:
    virtual void populateMesh(VertexStream& vh);
    // Whether the cached mesh is stale for reasons of the subclass (text, atlas growth).
    virtual bool meshStale() const { return false; }
    void update() override;
    void afterFields() override { markStale(); }
    // The mesh is rebuilt on its next read, and the next frame's draw list with it.
    void markStale();
    Color color_ = Color::white();
    AssetRef<Material> material_;

private:
    friend class UiSystem;
    VertexStream mesh_;
    bool dirty_ = true;
    Rect builtRect_;
    Color tint_ = Color::white(), fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
    int depth_ = -1;
};

// Copies of the mesh behind it, moved by effectDistance (outline: four copies).
class Shadow : public Component, public MeshModifier {
    ENG_COMPONENT(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    void fields(Fields& f) override;
    void modifyMesh(VertexStream& vh) override;

protected:
    void copies(VertexStream& vh, const std::vector<Vec2>& offsets);
};

class Outline : public Shadow {
    ENG_COMPONENT(Outline)
public:
    void modifyMesh(VertexStream& vh) override;
};

}  // namespace eng
