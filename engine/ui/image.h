// Image (a sprite: simple, sliced or filled), raw image (a texture with a uv rect) and text.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/types.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic, public LayoutElementSource {
    ENG_COMPONENT(Image)
public:
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner (0 bottom
    // left, 1 top left, 2 top right, 3 bottom right). Radial180/360: 0 bottom, 1 left/right...
    int fillOrigin = 0;
    bool fillClockwise = true;
    float alphaHitTestMinimumThreshold = 0;
    float pixelsPerUnitMultiplier = 1;

    void fields(Fields& f) override;
    Sprite* sprite() const { return sprite_.get(); }
    std::shared_ptr<Sprite> spriteShared() const { return sprite_.shared(); }
    void setSprite(std::shared_ptr<Sprite> s);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);
    // The rect takes the sprite's size in canvas units (100 per sprite unit).
    void setNativeSize();
    std::shared_ptr<Texture> mainTexture() const override;
    bool raycastLocationValid(Vec2 screen) const override;
    float preferredWidth() override;
    float preferredHeight() override;

protected:
    void populateMesh(VertexStream& vh) override;
    // The sprite's texture came since (its atlas arrived late).
    bool meshStale() const override;

private:
    float spriteScale() const;
    AssetRef<Sprite> sprite_;
    float fillAmount_ = 1;
    const Texture* builtTexture_ = nullptr;  // of the sprite the mesh was built from
};

class RawImage : public Graphic {
    ENG_COMPONENT(RawImage)
public:
    Rect uvRect{0, 0, 1, 1};  // from the bottom-left of the texture
    void fields(Fields& f) override;
    void setTexture(std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> mainTexture() const override { return texture_.shared(); }

protected:
    void populateMesh(VertexStream& vh) override;

private:
    AssetRef<Texture> texture_;
};

class Text : public Graphic, public LayoutElementSource {
    ENG_COMPONENT(Text)
public:
    void fields(Fields& f) override;
    const std::string& text() const { return text_; }
    void setText(std::string t);
    std::shared_ptr<Font> font() const { return font_.shared(); }
    void setFont(std::shared_ptr<Font> f);
    int fontSize() const { return settings_.fontSize; }
    void setFontSize(int s);
    // Everything else of the layout; change through settings() then setVerticesDirty().
    TextSettings& settings() { return settings_; }
    // The layout last drawn (lines, the best-fit size).
    const TextLayout& cachedLayout() {
        mesh();
        return layout_;
    }

    std::shared_ptr<Texture> mainTexture() const override;
    float preferredWidth() override;
    float preferredHeight() override;

protected:
    void populateMesh(VertexStream& vh) override;
    bool meshStale() const override;

private:
    TextSettings current() const;
    std::string text_;
    AssetRef<Font> font_;
    TextSettings settings_;
    TextLayout layout_;
    std::uint64_t generation_ = 0;
    float builtScale_ = 0;
};

// Gives every text under root this font (a language switch does it).
void setFontInChildren(Object& root, const std::shared_ptr<Font>& font);

}  // namespace eng
