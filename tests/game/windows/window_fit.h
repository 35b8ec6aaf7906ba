// Whether a window fits the screen it is shown on: each named outlet of its template that shows
// lies inside the UI root (below a notch) and inside its parent, apart from the outlets beside
// it, and every text that shows draws its glyphs inside its own rectangle. A window lists the
// pairs that lie over each other on purpose (a picture on its frame, a badge on its button).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/window/ui_outlet.h"

namespace game::test {

struct FitBox {
    std::string name;
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

inline FitBox BoxOf(const std::string& name, const eng::RectTransform& rt) {
    eng::Vec2 c[4];
    rt.screenCorners(c);
    FitBox b{name};
    b.left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    b.right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    b.bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    b.top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return b;
}

inline std::string Describe(const FitBox& b) {
    return b.name + " [" + std::to_string(int(b.left)) + "," + std::to_string(int(b.bottom)) +
           " - " + std::to_string(int(b.right)) + "," + std::to_string(int(b.top)) + "]";
}

// Edges that merely touch are not an overlap; a pixel of slack absorbs rounding.
inline bool Overlap(const FitBox& a, const FitBox& b) {
    constexpr float slack = 1.0f;
    return a.left < b.right - slack && b.left < a.right - slack && a.bottom < b.top - slack &&
           b.bottom < a.top - slack;
}

inline bool Inside(const FitBox& inner, const FitBox& outer) {
    constexpr float slack = 1.0f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.bottom >= outer.bottom - slack && inner.top <= outer.top + slack;
}

// What a window allows: outlets over each other by design, outlets that reach out of their
// parent by design (a badge on a corner), and subtrees the fit does not look at.
struct FitRules {
    std::vector<std::pair<std::string, std::string>> overlapping;
    std::vector<std::string> beyondParent;
    bool MayOverlap(const std::string& a, const std::string& b) const {
        for (const auto& [x, y] : overlapping)
            if ((x == a && y == b) || (x == b && y == a)) return true;
        return false;
    }
    bool MayLeaveParent(const std::string& a) const {
        return std::find(beyondParent.begin(), beyondParent.end(), a) != beyondParent.end();
    }
};

// Something shows at that object: it is active and drawn (not fully see-through).
inline bool Shows(eng::Object& o) {
    if (!o.activeInHierarchy()) return false;
    for (eng::Object* p = &o; p; p = p->parent())
        if (auto* g = p->get<eng::CanvasGroup>(); g && g->alpha <= 0.01f) return false;
    if (auto* g = o.get<eng::Graphic>(); g && g->color().a <= 0.01f) {
        // A see-through graphic with drawn children still shows them.
        return !o.children().empty();
    }
    return true;
}

// The nearest ancestor that draws something with an area: holders and layout groups bound
// nothing on screen.
inline eng::RectTransform* BoundingParent(eng::Object& o, eng::Object& window) {
    for (eng::Object* p = o.parent(); p && p != &window; p = p->parent()) {
        auto* rt = p->get<eng::RectTransform>();
        if (rt && p->get<eng::Graphic>() && rt->rect().width > 1 && rt->rect().height > 1)
            return rt;
    }
    return nullptr;
}

// Clipped by a mask or a scroll view on the way up: drawn only where the clip lets it.
inline eng::RectTransform* ClipOf(eng::Object& o) {
    for (eng::Object* p = o.parent(); p; p = p->parent())
        if (p->get<eng::Mask>() || p->get<eng::RectClip>()) return p->get<eng::RectTransform>();
    return nullptr;
}

// The glyphs' box on screen, read from the text's laid-out quads.
inline bool GlyphBox(eng::Text& text, FitBox& out, bool& fits) {
    const eng::TextLayout& layout = text.cachedLayout();
    fits = layout.fits;
    if (layout.quads.empty()) return false;
    auto& rt = text.rectTransform();
    eng::Rect r = rt.rect();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& q : layout.quads)
        for (const auto& c : q.corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
    // Local layout units to screen, by the rectangle's own corners (texts are not rotated).
    FitBox box = BoxOf("", rt);
    float sx = r.width > 0 ? box.width() / r.width : 1;
    float sy = r.height > 0 ? box.height() / r.height : 1;
    out.left = box.left + (x0 - r.x) * sx;
    out.right = box.left + (x1 - r.x) * sx;
    out.bottom = box.bottom + (y0 - r.y) * sy;
    out.top = box.bottom + (y1 - r.y) * sy;
    return true;
}

inline std::string PathOf(eng::Object& o, eng::Object& root) {
    std::string path;
    for (eng::Object* p = &o; p && p != &root; p = p->parent())
        path = path.empty() ? p->name() : p->name() + "/" + path;
    return path;
}

// Checks the window whose object is `window` against the UI root's box; failures name the
// window, the shape (by SCOPED_TRACE of the caller) and the outlets.
inline void ExpectWindowFits(const std::string& name, eng::Object& window, const FitBox& root,
                             const FitRules& rules = {}) {
    SCOPED_TRACE(name);
    auto* outlets = window.get<gf::UIOutlet>();
    ASSERT_NE(outlets, nullptr) << name << " has no outlets";
    struct Shown {
        std::string name;
        eng::Object* object;
        FitBox box;
    };
    std::vector<Shown> shown;
    for (const gf::OutletInfo& info : outlets->OutletInfos()) {
        eng::Object* o = info.Object.get();
        if (!o && info.Component.get()) o = &info.Component.get()->object();
        if (!o || !Shows(*o)) continue;
        // Placement marks and holders draw nothing of their own.
        auto* rt = o->get<eng::RectTransform>();
        if (!rt || !o->get<eng::Graphic>() || rt->rect().width <= 1 || rt->rect().height <= 1)
            continue;
        FitBox b = BoxOf(info.Name, *rt);
        eng::RectTransform* clip = ClipOf(*o);
        if (clip) {
            // Cells of a scrolled list show only inside the list.
            if (!Overlap(b, BoxOf("clip", *clip))) continue;
        } else {
            EXPECT_TRUE(Inside(b, root)) << Describe(b) << " off the screen " << Describe(root);
        }
        if (eng::RectTransform* parent = BoundingParent(*o, window);
            parent && !clip && !rules.MayLeaveParent(info.Name)) {
            FitBox p = BoxOf(PathOf(parent->object(), window), *parent);
            EXPECT_TRUE(Inside(b, p)) << Describe(b) << " outside its parent " << Describe(p);
        }
        shown.push_back({info.Name, o, b});
    }
    // Siblings: outlets drawn on one parent (the nearest ancestor that draws), neither part of
    // the other.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (BoundingParent(*a.object, window) != BoundingParent(*b.object, window)) continue;
            if (a.object->isChildOf(b.object) || b.object->isChildOf(a.object)) continue;
            if (rules.MayOverlap(a.name, b.name)) continue;
            EXPECT_FALSE(Overlap(a.box, b.box))
                << Describe(a.box) << " overlaps " << Describe(b.box);
        }
    // Every text that shows, outlet or not, draws inside its own rectangle and on the screen.
    for (eng::Text* text : window.getAllInChildren<eng::Text>(false)) {
        eng::Object& o = text->object();
        if (!Shows(o) || text->text().empty()) continue;
        FitBox glyphs;
        bool fits = true;
        std::string path = PathOf(o, window);
        if (!GlyphBox(*text, glyphs, fits)) continue;
        glyphs.name = path + " \"" + text->text() + "\"";
        EXPECT_TRUE(fits) << glyphs.name << " does not fit its rectangle";
        // A glyph's side bearing may reach a few pixels past the rectangle.
        FitBox own = BoxOf(path, text->rectTransform());
        own.left -= 4;
        own.right += 4;
        EXPECT_TRUE(Inside(glyphs, own)) << Describe(glyphs) << " beyond " << Describe(own);
        if (eng::RectTransform* clip = ClipOf(o)) {
            if (!Overlap(glyphs, BoxOf("clip", *clip))) continue;
        } else {
            EXPECT_TRUE(Inside(glyphs, root)) << Describe(glyphs) << " off the screen";
        }
    }
}

}  // namespace game::test
