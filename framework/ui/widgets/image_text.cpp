/*
 * Turns link and picture tags into drawn text, click boxes and placed images. SetText converts the
 * links and hands the result to the base text; each populateMesh then matches pictures to pooled
 * images, lets the base build the mesh, and reads boxes and picture positions from its vertices.
 * All ranges are vertex indexes at six per drawn glyph, so marks_ has to be collected from the
 * same converted text that the base draws. ClickAt depends on the boxes of the latest mesh.
 */
#include "framework/ui/widgets/image_text.h"

#include <algorithm>
#include <regex>

#include "engine/assets/service.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace gf {

namespace {
// Group 1 is the parameter, group 2 the shown text. Both are lazy, so two links in a row stay
// apart, and [\s\S] lets them span line breaks.
const std::regex& LinkPattern() {
    static const std::regex p("<a href=([\\s\\S]*?)>([\\s\\S]*?)(</a>)");
    return p;
}
// Must keep accepting what GetImageText writes. For "<quad img=a size=20 width=0.5 height=0.5/>"
// the path is "a" and the size 20.
const std::regex& ImagePattern() {
    static const std::regex p(
        "<quad img=(.*?) size=(\\d+) width=(\\d+(\\.\\d+)?) height=(\\d+(\\.\\d+)?)/>",
        std::regex::icase);
    return p;
}
}  // namespace

void ImageText::fields(eng::Fields& f) {
    eng::Text::fields(f);
    f.field("OffsetY", OffsetY);
    f.field("m_dicSprite", m_dicSprite);
    f.field("linkColor", linkColor);
}

void ImageText::awake() {
    // Converts text that came with the template, unless SetText has already stored one.
    if (stored_.empty() && !text().empty()) SetText(text());
}

std::string ImageText::GetImageText(const std::string& path, int size) {
    return "<quad img=" + path + " size=" + std::to_string(size) + " width=0.5 height=0.5/>";
}

std::string ImageText::GetLinkText(const std::string& text, const std::string& param) {
    return "<a href=" + param + ">" + text + "</a>";
}

void ImageText::SetText(std::string t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        out += t[i];
    }
    stored_ = std::move(out);
    convertedText_ = ParseLinks(stored_);
    eng::Text::setText(convertedText_);
}

std::string ImageText::ParseLinks(const std::string& text) {
    // Old ranges and boxes go at once, so clicks hit nothing until the next mesh is built.
    linkInfos_.clear();
    struct Raw {
        std::string param;
        int textStart = 0, textLength = 0;
        std::string shown;
    };
    std::vector<Raw> raws;
    std::string out;
    std::size_t copied = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), LinkPattern());
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(text, copied, static_cast<std::size_t>(m.position(0)) - copied);
        out += linkColor;
        Raw r{m[1].str(), 0, 0, m[2].str()};
        r.textStart = static_cast<int>(out.size());  // a byte offset for now
        out += r.shown;
        out += "</color>";
        raws.push_back(std::move(r));
        copied = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out.append(text, copied, std::string::npos);
    // Ranges on the glyphs the text graphic draws for the converted text: tags, pictures and
    // whitespace before each link are discounted as its layout reads them, and the link's own
    // whitespace draws nothing.
    marks_.Collect(out, settings().richText);
    // Byte offsets become code points, then drawn glyphs. With 2 glyphs before a link of 3, first
    // is 2, startIndex 12 and endIndex 6 * 5 - 1 = 29. A link that draws nothing ends one below
    // its start, which populateMesh skips.
    for (auto& r : raws) {
        const auto cpStart = static_cast<int>(eng::codePointCount(
            std::string_view(out).substr(0, static_cast<std::size_t>(r.textStart))));
        const int cpEnd = cpStart + static_cast<int>(eng::codePointCount(r.shown));
        const int first = marks_.DrawnBefore(cpStart);
        LinkInfo info;
        info.startIndex = 6 * first;
        info.endIndex = 6 * marks_.DrawnBefore(cpEnd) - 1;
        info.param = r.param;
        linkInfos_.push_back(std::move(info));
    }
    return out;
}

// Asks the shared hook first, then the component's own sprites, then the built-in assets. The
// counter rises on each call, found or not.
std::shared_ptr<eng::Sprite> ImageText::LoadSprite(const std::string& path) {
    ++loads_;
    if (funLoadSprite) return funLoadSprite(path);
    if (auto it = m_dicSprite.find(path); it != m_dicSprite.end()) return it->second.shared();
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    return assets
               ? std::dynamic_pointer_cast<eng::Sprite>(assets->builtin(path, eng::Sprite::kKind))
               : nullptr;
}

// Only disables the images; they stay in the pool for the next refresh.
void ImageText::onDisable() {
    for (auto& img : pool_)
        if (img) img->setEnabled(false);
}

void ImageText::RefreshImages() {
    if (!isActiveAndEnabled()) {
        onDisable();
        return;
    }
    imageInfos_.clear();
    marks_.Collect(convertedText_, settings().richText);
    for (const TextMatch& p : FindMatches(ImagePattern(), convertedText_)) {
        ImageInfo info;
        info.startIndex = 6 * marks_.DrawnBefore(p.start);
        info.endIndex = info.startIndex + 5;
        info.imgPath = p.groups[0];
        info.size = std::atoi(p.groups[1].c_str());
        imageInfos_.push_back(info);
        // Empty references go first, so that the pool size counts usable images.
        std::erase_if(pool_, [](const eng::Ref<eng::Image>& i) { return !i; });
        // An empty pool first adopts the images already below this object, leaving out one on the
        // object itself.
        if (pool_.empty())
            for (eng::Image* img : object().getAllInChildren<eng::Image>(false))
                if (&img->object() != &object()) pool_.push_back(eng::Ref<eng::Image>(img));
        // Earlier matches already have their images, so at most one is missing here.
        if (pool_.size() < imageInfos_.size()) {
            auto o = eng::Object::create("Image", &object());
            o->setLayer(object().layer());
            o->add<eng::RectTransform>().setAnchoredPosition3D({});
            auto& img = o->add<eng::Image>();
            img.raycastTarget = false;
            pool_.push_back(eng::Ref<eng::Image>(&img));
        }
        eng::Image* img = pool_[imageInfos_.size() - 1].get();
        // The sprite's name is compared with the path, so an unchanged picture is not loaded again
        // at each mesh build.
        if (!img->sprite() || img->sprite()->name != info.imgPath)
            img->setSprite(LoadSprite(info.imgPath));
        img->rectTransform().setSizeDelta(
            {static_cast<float>(info.size), static_cast<float>(info.size)});
        img->setEnabled(true);
    }
    for (std::size_t i = imageInfos_.size(); i < pool_.size(); ++i)
        if (pool_[i]) pool_[i]->setEnabled(false);
}

void ImageText::populateMesh(eng::VertexStream& vh) {
    // Runs before the mesh is read, as the loops below need current picture ranges and pool
    // entries.
    RefreshImages();
    eng::Text::populateMesh(vh);
    vh.readTriangles(stream_);
    const int count = static_cast<int>(stream_.size());
    auto at = [&](int k) { return stream_[static_cast<std::size_t>(k)].position; };
    for (auto& link : linkInfos_) {
        link.boxes.clear();
        // A link that draws nothing, or lies past what the text shows, has no box.
        if (link.startIndex < 0 || link.startIndex >= count || link.endIndex < link.startIndex)
            continue;
        eng::Vec2 lo = at(link.startIndex).xy(), hi = lo;
        for (int k = link.startIndex + 1; k <= link.endIndex && k < count; ++k) {
            eng::Vec2 p = at(k).xy();
            // A vertex left of the box means the next line. A box from x 80 to 100 followed by a
            // vertex at x 0 is stored, and a new box starts at 0.
            if (p.x < lo.x) {  // wrapped onto a new line
                link.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                lo = hi = p;
            } else {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        link.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    // Without pictures no vertex was changed, so the base mesh stands as built.
    if (imageInfos_.empty()) return;
    for (std::size_t i = 0; i < imageInfos_.size(); ++i) {
        ImageInfo& info = imageInfos_[i];
        if (info.startIndex < 0 || info.startIndex >= count) continue;
        eng::Vec3 first = at(info.startIndex), lo = first, hi = first;
        for (int k = info.startIndex + 1; k <= info.endIndex && k < count; ++k) {
            eng::Vec3 p = at(k);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            // Moving all six vertices onto the first leaves triangles without area, which hides
            // the glyph. The vertex count stays the same, so later ranges still fit.
            stream_[static_cast<std::size_t>(k)].position = first;
        }
        // The centre of the glyph box, raised by OffsetY: corners (10, 0) and (30, 20) with
        // OffsetY 2 give (20, 12).
        info.pos = (lo + hi) * 0.5f + eng::Vec3{0, OffsetY, 0};
        if (i < pool_.size() && pool_[i]) pool_[i]->transform().setLocalPosition(info.pos);
    }
    vh.clear();
    vh.addTriangles(stream_);
}

// Reports true for a hit even when no HelfClick is set. The first box containing the point wins.
bool ImageText::ClickAt(eng::Vec2 local) {
    for (auto& link : linkInfos_)
        for (auto& box : link.boxes)
            if (box.contains(local)) {
                if (HelfClick) HelfClick(link.param);
                return true;
            }
    return false;
}

void ImageText::onPointerClick(eng::PointerEvent& e) {
    eng::Vec2 local;
    if (rectTransform().screenPointToLocal(e.position, local)) ClickAt(local);
}

}  // namespace gf
