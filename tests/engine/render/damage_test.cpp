// The part of the picture a new draw list changes: every differing batch's old and new bounds,
// widened by what its effect draws around it; nothing where the list cannot be compared.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/render.h"
#include "engine/render/shown_frame.h"

namespace {

constexpr int kW = 200, kH = 100;

// A list of two coloured quads (a backdrop and a small one), the second moved and changed by
// the case; in one batch with the backdrop (shared: as the renderers of one order share one).
struct Scene {
    eng::RenderQueue list;
    bool shared = false;
    void build(float x, eng::Color c, std::shared_ptr<eng::Material> m = {}, bool extra = false) {
        list.reset();
        auto quad = [&](eng::DrawItem& item, float x0, float y0, float x1, float y1,
                        eng::Color colour, std::shared_ptr<eng::Material> mat) {
            auto& b = list.addBatch(item, nullptr, std::move(mat));
            eng::addQuad(b.vertices, {{x0, y0}, colour, {0, 1}}, {{x1, y0}, colour, {1, 1}},
                         {{x1, y1}, colour, {1, 0}}, {{x0, y1}, colour, {0, 0}});
        };
        quad(list.push({0, 0, 0, list.nextSequence()}), 0, 0, kW, kH, eng::Color::white(), {});
        if (shared) {
            auto& b = list.item(0).batches.back();
            eng::addQuad(b.vertices, {{x, 60}, c, {0, 1}}, {{x + 20, 60}, c, {1, 1}},
                         {{x + 20, 80}, c, {1, 0}}, {{x, 80}, c, {0, 0}});
        } else {
            quad(list.push({0, 0, 1, list.nextSequence()}), x, 60, x + 20, 80, c, std::move(m));
        }
        if (extra)
            quad(list.push({0, 0, 2, list.nextSequence()}), 0, 0, 5, 5, eng::Color::black(), {});
        list.sorted();
    }
};

TEST(Damage, CoversEveryChangedBatchOldAndNewAndNothingElse) {
    auto outline = eng::makeMaterial("outline");
    outline->setFloat("_OutlineWidth", 3);
    const eng::Color red{1, 0, 0, 1};
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool known;
        eng::PixelBox box;  // y down from the top: the quad at y 60..80 is rows 20..40
        bool shared = false;
    } cases[] = {
        {"unchanged", [&](Scene& s) { s.build(10, red); }, true, {}},
        {"moved", [&](Scene& s) { s.build(50, red); }, true, {9, 19, 71, 41}},
        {"recoloured",
         [&](Scene& s) {
             s.build(10, {0, 1, 0, 1});
         },
         true,
         {9, 19, 31, 41}},
        {"outlined", [&](Scene& s) { s.build(10, red, outline); }, true, {6, 16, 34, 44}},
        {"moved off the target", [&](Scene& s) { s.build(-500, red); }, true, {0, 19, 31, 41}},
        {"an item added", [&](Scene& s) { s.build(10, red, {}, true); }, false, {}},
        {"moved in the backdrop's batch",
         [&](Scene& s) { s.build(50, red); },
         true,
         {9, 19, 71, 41},
         true},
        {"unchanged in the backdrop's batch", [&](Scene& s) { s.build(10, red); }, true, {}, true},
    };
    for (const auto& c : cases) {
        Scene shown, next;
        shown.shared = next.shared = c.shared;
        eng::ShownFrame frame;
        shown.build(10, red);
        frame.take(shown.list, 0, {});
        c.change(next);
        eng::PixelBox box{1, 2, 3, 4};
        EXPECT_EQ(frame.damage(next.list, 0, kW, kH, box), c.known) << c.what;
        if (!c.known) continue;
        EXPECT_EQ(box.x0, c.box.x0) << c.what;
        EXPECT_EQ(box.y0, c.box.y0) << c.what;
        EXPECT_EQ(box.x1, c.box.x1) << c.what;
        EXPECT_EQ(box.y1, c.box.y1) << c.what;
    }
}

TEST(Damage, NothingShownIsNoKnownPart) {
    Scene s;
    s.build(10, eng::Color::white());
    eng::ShownFrame frame;
    eng::PixelBox box;
    EXPECT_FALSE(frame.damage(s.list, 0, kW, kH, box));
    frame.take(s.list, 0, {});
    frame.forget();
    EXPECT_FALSE(frame.damage(s.list, 0, kW, kH, box));
}

}  // namespace
