// Mesh text: the second text kind. Its layout is kept as a mesh the caller may read and rewrite
// per character (bend it, move glyphs), in two variants: MeshText draws in the world like a
// sprite (world units, sorting layer and order), UiMeshText draws as a UI graphic.
//
//   auto& t = obj->add<eng::MeshText>();
//   t.setText("奶茶"); t.setFontSize(0.5f); t.underlayColor = {0, 0, 0, 0.6f};
//   t.forceMeshUpdate();                            // layout now, clears havePropertiesChanged
//   for (auto& c : t.characterInfo()) {             // one entry per drawn character
//       auto& m = t.meshInfo(c.materialIndex);      // BL, TL, TR, BR from c.vertexIndex
//       m.vertices[c.vertexIndex].y += 0.1f;
//   }
//   t.updateVertexData();                           // draw the edited vertices
//
// Setters raise havePropertiesChanged; the mesh is laid out again on the next draw (or by
// forceMeshUpdate), which drops vertex edits. The underlay is a glyph-shaped copy in
// underlayColor behind the face, moved by underlayOffset and grown by underlayDilate.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/render/world_renderers.h"
#include "engine/text/text.h"
#include "engine/ui/graphic.h"

namespace eng {

struct MeshCharInfo {
    char32_t character = 0;
    bool isVisible = true;
    int materialIndex = 0;
    int vertexIndex = 0;  // first of its four vertices: BL, TL, TR, BR
    Vec3 bottomLeft, topRight;
    float baseLine = 0;
};

// The vertices of one material (the glyph atlas), four per character.
struct MeshTextMesh {
    std::vector<Vec3> vertices;
    std::vector<Color32> colors32;
    std::vector<Vec2> uvs;
};

class MeshTextBase {
public:
    virtual ~MeshTextBase() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Color color() const { return color_; }
    void setColor(Color c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    std::shared_ptr<Font> font() const { return font_.shared(); }
    void setFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wordWrapping() const { return wrap_; }
    void setWordWrapping(bool on);

    // The material every character draws with; none: the default effect.
    virtual std::shared_ptr<Material> sharedMaterial() const = 0;
    virtual void setSharedMaterial(std::shared_ptr<Material> m) = 0;
    // The font's own material: none here (the default effect).
    std::shared_ptr<Material> defaultMaterial() const { return nullptr; }
    // The shared material's name, empty without one.
    std::string sharedMaterialName() const;

    Shown<Color> underlayColor = Color::clear();
    Shown<Vec2> underlayOffset;
    Shown<float> underlayDilate = 0.f;

    bool havePropertiesChanged = true;
    // Raises havePropertiesChanged and tells the world its next picture may differ.
    void propertiesChanged();
    void forceMeshUpdate();
    // The extent of the drawn characters in local space.
    Rect bounds() const { return bounds_; }
    // Whether the last layout fit its box: no word cut inside by the wrap, nothing beyond it.
    bool fitsBox() const { return fits_; }
    int characterCount() const { return static_cast<int>(chars_.size()); }
    const std::vector<MeshCharInfo>& characterInfo() const { return chars_; }
    int materialCount() const { return 1; }
    MeshTextMesh& meshInfo(int materialIndex) {
        return meshes_.at(static_cast<std::size_t>(materialIndex));
    }
    // The edited vertices are what draws from now on.
    void updateVertexData();
    // Whether the next draw lays out again (dropping vertex edits), and a count of layouts.
    bool meshOutdated() const;
    std::uint64_t meshGeneration() const { return layouts_; }

protected:
    void textFields(Fields& f);
    // Layout rect in local units and the pixels per local unit glyphs rasterise at.
    virtual Rect layoutRect() const = 0;
    virtual float pixelsPerUnit() const = 0;
    // Layout units (font pixels) per local unit.
    virtual float layoutScale() const { return 1; }
    virtual void meshEdited() {}

    // Lays out again when a property, the atlas or the resolution changed.
    void ensureMesh() const;
    // Calls fn(corners BL TL TR BR, colour, uvs BL TL TR BR) for each quad drawn: the underlay
    // copies first, then the face.
    template <class Fn>
    void forEachQuad(Fn&& fn) const;

    float fontSize_ = 32;

private:
    void rebuild() const;
    std::string text_;
    Color color_ = Color::white();
    AssetRef<Font> font_;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = false;
    mutable std::vector<MeshCharInfo> chars_;
    mutable std::vector<MeshTextMesh> meshes_{1};
    mutable Rect bounds_;
    mutable bool fits_ = true;
    mutable std::uint64_t generation_ = 0;
    mutable float builtPpu_ = 0;
    mutable Rect builtRect_;
    mutable bool built_ = false;
    mutable std::uint64_t layouts_ = 0;
};

template <class Fn>
void MeshTextBase::forEachQuad(Fn&& fn) const {
    ensureMesh();
    const MeshTextMesh& m = meshes_[0];
    auto quad = [&](const MeshCharInfo& c, Vec3 shift, const Color32* tint) {
        auto i = static_cast<std::size_t>(c.vertexIndex);
        if (i + 3 >= m.vertices.size()) return;
        Vec3 p[4];
        Vec2 uv[4];
        for (std::size_t k = 0; k < 4; ++k) {
            p[k] = m.vertices[i + k] + shift;
            uv[k] = m.uvs[i + k];
        }
        Color32 col = m.colors32[i];
        if (tint)
            col = {tint->r, tint->g, tint->b, static_cast<std::uint8_t>(tint->a * col.a / 255)};
        fn(p, col, uv);
    };
    if (underlayColor->a > 0) {
        Color32 u = Color32::from(underlayColor);
        Vec3 off{underlayOffset->x, underlayOffset->y, 0};
        for (auto& c : chars_)
            if (c.isVisible) {
                if (underlayDilate > 0)
                    for (int k = 0; k < 8; ++k) {
                        float a = static_cast<float>(k) * kPi / 4;
                        quad(c, off + Vec3{std::cos(a), std::sin(a), 0} * underlayDilate, &u);
                    }
                quad(c, off, &u);
            }
    }
    for (auto& c : chars_)
        if (c.isVisible) quad(c, {}, nullptr);
}

// In the world: fontSize and box in world units, centred on the object.
class MeshText : public WorldRenderer, public MeshTextBase {
    ENG_COMPONENT(MeshText)
public:
    Shown<Vec2> size = Vec2{4, 1};  // the layout box in world units (wrapping width when wrapping)

    void fields(Fields& f) override;
    std::shared_ptr<Material> sharedMaterial() const override { return material.value().shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) override;
    void worldTriangles(std::vector<Vertex>& out) const override;
    void screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const override;
    std::shared_ptr<Texture> texture() const override;
    const Texture* drawnTexture() const override;
    bool digest(Digest& d) const override;
    // Its fields are watched and its setters raise the draw version.
    bool watched() const override { return true; }

protected:
    Rect layoutRect() const override;
    float pixelsPerUnit() const override;
    float layoutScale() const override;
    void afterFields() override { propertiesChanged(); }
};

// On a canvas: fontSize in canvas units, laid out in the rect.
class UiMeshText : public Graphic, public MeshTextBase {
    ENG_COMPONENT(UiMeshText)
public:
    using MeshTextBase::color;
    using MeshTextBase::setColor;
    void fields(Fields& f) override;
    std::shared_ptr<Material> sharedMaterial() const override { return Graphic::material(); }
    void setSharedMaterial(std::shared_ptr<Material> m) override;
    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void populateMesh(VertexStream& vh) override;
    bool meshStale() const override;
    Rect layoutRect() const override;
    float pixelsPerUnit() const override;
    void meshEdited() override { setVerticesDirty(); }
    void afterFields() override;
};

class ComponentRegistry;
// MeshText, UiMeshText.
void registerMeshTextComponents(ComponentRegistry& registry);

}  // namespace eng
