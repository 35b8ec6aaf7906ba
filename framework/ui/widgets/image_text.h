// ImageText: a text with small pictures in the line and clickable links. A picture is a quad
// tag naming a sprite and its size (GetImageText); its glyph is hidden and a pooled image put
// over it. A link is an anchor tag (GetLinkText): the text draws it as the link's text in
// linkColor (the converted text), its glyph boxes are recorded per line, and a click inside one
// reports the link's parameter. Link and picture ranges count the glyphs the text's layout
// draws (tags, the inside of picture tags and whitespace make none), so they stay right after
// pictures, earlier links and wrapped lines; ranges past the drawn glyphs get no box.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/rich_text_marks.h"

namespace gf {

struct LinkInfo {
    int startIndex = 0, endIndex = 0;
    std::string param;
    std::vector<eng::Rect> boxes;
};

struct ImageInfo {
    int startIndex = 0, endIndex = 0;
    std::string imgPath;
    int size = 0;
    eng::Vec3 pos;
};

class ImageText : public eng::Text, public eng::PointerClickHandler {
    ENG_COMPONENT(ImageText)
public:
    static inline std::function<std::shared_ptr<eng::Sprite>(const std::string&)> funLoadSprite;
    float OffsetY = 0;
    std::map<std::string, eng::AssetRef<eng::Sprite>> m_dicSprite;
    std::string linkColor = "<color=yellow>";
    std::function<void(const std::string&)> HelfClick;

    void fields(eng::Fields& f) override;
    static std::string GetImageText(const std::string& path, int size);
    static std::string GetLinkText(const std::string& text, const std::string& param);
    // Stores the text with CR LF pairs as LF; the graphic draws its converted form.
    void SetText(std::string text);
    const std::string& StoredText() const { return stored_; }
    std::string ParseLinks(const std::string& text);
    void RefreshImages();
    void onPointerClick(eng::PointerEvent& e) override;
    // The click test on a point in the component's local space.
    bool ClickAt(eng::Vec2 local);

    const std::string& convertedText() const { return convertedText_; }
    const std::vector<LinkInfo>& linkInfos() const { return linkInfos_; }
    const std::vector<ImageInfo>& imageInfos() const { return imageInfos_; }
    const std::vector<eng::Ref<eng::Image>>& imagesPool() const { return pool_; }
    int spriteLoads() const { return loads_; }

protected:
    void awake() override;
    void populateMesh(eng::VertexStream& vh) override;
    void onDisable() override;

private:
    std::shared_ptr<eng::Sprite> LoadSprite(const std::string& path);
    std::string convertedText_, stored_;
    std::vector<eng::Ref<eng::Image>> pool_;
    std::vector<LinkInfo> linkInfos_;
    std::vector<ImageInfo> imageInfos_;
    RichTextMarks marks_;
    std::vector<eng::MeshVertex> stream_;
    int loads_ = 0;
};

}  // namespace gf
