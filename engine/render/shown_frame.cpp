/*
 * Remembers the draw list last drawn and tells whether, and where, drawing another would look
 * different. A list holds textures and materials by pointer, so an edit made after drawing shows
 * through the old list too; states_ therefore keeps what they were at drawing time, one entry per
 * batch in list order. take() and retake() write those entries, and the comparisons walk the lists
 * in the same order, so a running batch count finds the matching entry. While valid_ is false
 * every comparison answers false.
 */
#include "engine/render/shown_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/render/digest.h"
#include "engine/render/effects.h"

namespace eng {

namespace {

// Exact float comparison: the smallest move counts as a change, and a NaN never equals itself, so
// it costs a redraw rather than a stale picture.
bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.color == b.color && a.uv.x == b.uv.x &&
           a.uv.y == b.uv.y && a.uvBounds == b.uvBounds && a.shadow == b.shadow;
}

bool sameKey(const SortKey& a, const SortKey& b) {
    return a.cameraDepth == b.cameraDepth && a.layer == b.layer && a.order == b.order &&
           a.sequence == b.sequence;
}

}  // namespace

// With offset (2, -1), shadow width 0, outline width 1 and unitScale 0.5 the reach is (2 + 1 + 0 +
// 1) * 0.5 = 2 pixels. The parts are summed, and padded on all sides alike, whichever way the
// offset points.
float effectReach(const DrawBatch& b) {
    if (!b.material || effectOf(b.material.get()) != Effect::Outline) return 0;
    const Material& m = *b.material;
    const Vec4 off = m.getVector("_OutlineOffset");
    const float units = std::abs(off.x) + std::abs(off.y) + m.getFloat("_ShadowOutlineWidth", 0) +
                        m.getFloat("_OutlineWidth", 1);
    return units * std::abs(b.unitScale);
}

namespace {

PixelBox vertexBounds(const Vertex* vertices, std::size_t count, float targetHeight, float reach) {
    if (count == 0) return {};
    float x0 = vertices[0].pos.x, x1 = x0, y0 = vertices[0].pos.y, y1 = y0;
    for (const Vertex* v = vertices; v != vertices + count; ++v) {
        x0 = std::min(x0, v->pos.x), x1 = std::max(x1, v->pos.x);
        y0 = std::min(y0, v->pos.y), y1 = std::max(y1, v->pos.y);
    }
    // On a target 100 high, y from 10 to 20 with reach 0 gives pad 1, so the box runs from row 79
    // (100 - 20 - 1) to row 91 (100 - 10 + 1).
    const float pad = reach + 1;
    // Far off-target geometry stays far off without overflowing an int.
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    // Vertices have y up from the bottom; the box has it down from the top.
    return {px(std::floor(x0 - pad)), px(std::floor(targetHeight - y1 - pad)),
            px(std::ceil(x1 + pad)), px(std::ceil(targetHeight - y0 + pad))};
}

// Two batches of one texture, material and size: the old and new bounds of the triangles that
// differ (a batch holds many renderers' quads; one of them moving changes only its own).
void addChangedTriangles(const std::vector<Vertex>& now, const std::vector<Vertex>& then,
                         float targetHeight, float reachNow, float reachThen, PixelBox& out) {
    // Both vectors must be of one size, as then is indexed by now's count; sameBatchState() has
    // checked that before damage() calls this.
    const std::size_t n = now.size();
    for (std::size_t i = 0; i < n; i += 3) {
        // A last group of one or two vertices is still compared, without reading past the end.
        const std::size_t count = std::min<std::size_t>(3, n - i);
        bool same = true;
        for (std::size_t k = i; k < i + count && same; ++k) same = sameVertex(now[k], then[k]);
        if (same) continue;
        // Both places count: the old one has to be painted over, the new one painted.
        out.add(vertexBounds(now.data() + i, count, targetHeight, reachNow));
        out.add(vertexBounds(then.data() + i, count, targetHeight, reachThen));
    }
}

}  // namespace

PixelBox batchBounds(const DrawBatch& b, float targetHeight, float reach) {
    return vertexBounds(b.vertices.data(), b.vertices.size(), targetHeight, reach);
}

std::uint64_t materialDigest(const Material* m) {
    if (!m) return 0;
    Digest d;
    d.text(m->effect);
    for (auto& k : m->keywords) d.text(k);
    // These marker words part the sections, so an entry moving from one kind of property to the
    // next changes the digest even with the same name and number.
    d.word(0xf1);
    for (auto& [name, v] : m->floats) d.text(name), d.real(v);
    d.word(0xf2);
    for (auto& [name, v] : m->vectors)
        d.text(name), d.real(v.x), d.real(v.y), d.real(v.z), d.real(v.w);
    d.word(0xf3);
    for (auto& [name, c] : m->colors)
        d.text(name), d.real(c.r), d.real(c.g), d.real(c.b), d.real(c.a);
    d.word(0xf4);
    for (auto& [name, t] : m->textures) {
        d.text(name);
        // The address tells one texture from another, the version tells an edit within the same
        // one.
        d.word(reinterpret_cast<std::uintptr_t>(t.get()));
        d.word(t ? t->version : 0);
    }
    return d.h | 1;  // never 0, the digest of no material
}

// Leaves reach at 0: only retake() fills it in, and the comparisons of states do not look at it.
ShownFrame::BatchState ShownFrame::stateOf(const DrawBatch& b, float time) {
    BatchState s;
    s.textureVersion = b.texture ? b.texture->version : 0;
    s.material = materialDigest(b.material.get());
    // The glow pass is the one effect that moves with time alone.
    if (b.material && effectOf(b.material.get()) == Effect::NoiseGlow)
        s.glow = glowStrength(*b.material, time);
    return s;
}

bool ShownFrame::statesMatch(float time, const std::vector<std::uint64_t>& overlays) const {
    return overlays == overlays_ && batchesMatch(time);
}

// Looks only at what can change behind list_'s pointers or with time; its vertices are by
// definition the ones shown.
bool ShownFrame::batchesMatch(float time) const {
    if (!valid_) return false;
    std::size_t batch = 0;
    for (const DrawItem& item : list_.items())
        for (const DrawBatch& b : item.batches) {
            const BatchState s = stateOf(b, time);
            const BatchState& t = states_[batch++];
            if (s.textureVersion != t.textureVersion || s.material != t.material ||
                s.glow != t.glow)
                return false;
        }
    return true;
}

// Items are checked as the walk goes, so each may already have run for earlier pairs when a later
// mismatch returns false.
template <class Each>
bool ShownFrame::eachBatchPair(const RenderQueue& list, Each each) const {
    const auto& now = list.items();
    const auto& then = list_.items();
    if (now.size() != then.size()) return false;
    // Counts batches across items: after an item with two batches, the next item's first batch has
    // index 2, as in states_.
    std::size_t index = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DrawItem &a = now[i], &b = then[i];
        if (!sameKey(a.key, b.key) || a.batches.size() != b.batches.size()) return false;
        for (std::size_t k = 0; k < a.batches.size(); ++k, ++index)
            if (!each(a.batches[k], b.batches[k], index)) return false;
    }
    return true;
}

// The shown side's state comes from states_, not from y: x and y may share one material, and
// digesting y now would hide an edit. Reach needs no test, as it follows from the material and
// unitScale.
bool ShownFrame::sameBatchState(const DrawBatch& x, const DrawBatch& y, std::size_t index,
                                float time) const {
    if (x.texture != y.texture || x.material != y.material || x.unitScale != y.unitScale ||
        x.vertices.size() != y.vertices.size())
        return false;
    const BatchState s = stateOf(x, time);
    const BatchState& t = states_[index];
    return s.textureVersion == t.textureVersion && s.material == t.material && s.glow == t.glow;
}

bool ShownFrame::matches(const RenderQueue& list, float time,
                         const std::vector<std::uint64_t>& overlays) const {
    if (!valid_ || overlays != overlays_) return false;
    return eachBatchPair(list, [&](const DrawBatch& x, const DrawBatch& y, std::size_t index) {
        if (!sameBatchState(x, y, index, time)) return false;
        // Vertex counts are equal by now, so y can be indexed by x's count.
        for (std::size_t v = 0; v < x.vertices.size(); ++v)
            if (!sameVertex(x.vertices[v], y.vertices[v])) return false;
        return true;
    });
}

// Overlays are not compared here; overlaysMatch() answers for them. When this returns false, out
// may hold a partial box and must not be used.
bool ShownFrame::damage(const RenderQueue& list, float time, int width, int height,
                        PixelBox& out) const {
    out = {};
    if (!valid_) return false;
    const float h = static_cast<float>(height);
    const bool compared =
        eachBatchPair(list, [&](const DrawBatch& x, const DrawBatch& y, std::size_t index) {
            // The reach recorded at drawing time, since y's material may have been edited since
            // and would give today's outline.
            const float reach = states_[index].reach;
            if (sameBatchState(x, y, index, time)) {
                addChangedTriangles(x.vertices, y.vertices, h, effectReach(x), reach, out);
            } else {
                // A changed texture, material or glow can alter any pixel of the batch, so its
                // whole extent counts, old and new.
                out.add(batchBounds(x, h, effectReach(x)));
                out.add(batchBounds(y, h, reach));
            }
            return true;
        });
    if (!compared) return false;
    out.clampTo(width, height);
    return true;
}

// Call it with the time the frame was drawn with, or the glow recorded is not the one on screen.
void ShownFrame::retake(float time, const std::vector<std::uint64_t>& overlays) {
    states_.clear();
    for (const DrawItem& item : list_.items())
        for (const DrawBatch& b : item.batches) {
            states_.push_back(stateOf(b, time));
            states_.back().reach = effectReach(b);
        }
    overlays_ = overlays;
    valid_ = true;
}

void ShownFrame::take(RenderQueue& list, float time, const std::vector<std::uint64_t>& overlays) {
    // The swap comes first because retake() reads list_. The caller gets the previous list back,
    // contents included.
    std::swap(list_, list);
    retake(time, overlays);
}

}  // namespace eng
