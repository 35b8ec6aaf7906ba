/*
 * Builds small trees of boxes, changes their inputs and compares the resulting sizes and positions
 * with values worked out by hand. Sizes can be read straight after a setter, while positions,
 * scale factors and solve counts are compared once a frame has run the layout pass. Boxes keep the
 * fixture's bottom-left pivot unless a test sets another, so their positions add up from that
 * corner. Some tables apply their rows to one lasting tree, so a row's expected value can depend
 * on the rows before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

namespace {

using eng::Rect;
using eng::Vec2;

// Size is the parent's size times the anchor span, plus the size delta. The local position is the
// point at the pivot's fraction of that span, plus the anchored position. In the third row the
// width is 200 - 20 = 180, the rect starts at -0.5 * 180 = -90, and the pivot lands at 0.5 * 200 +
// 5 = 105.
TEST(UiLayout, AnchorsPivotsAndOffsetsGiveRects) {
    uitest::UiFixture f(400, 300);
    auto& parentObj = f.box("Parent", nullptr, {0, 0, 200, 100});
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect rect;   // local rect
        Vec2 local;  // local position in the parent (whose pivot is its bottom-left)
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {-25, -10, 50, 20}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, {-90, -45, 180, 90}, {105, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {30, 30}, {0, -30, 30, 30}, {10, 90}},
        {{1, 0}, {1, 0}, {1, 0}, {-4, 4}, {40, 10}, {-40, 0, 40, 10}, {196, 4}},
        {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {-40, 24}, {-80, 0, 160, 24}, {100, 50}},
    };
    for (auto& c : cases) {
        auto& o = f.box("Child", &parentObj, {});
        auto& rt = *o.get<eng::RectTransform>();
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.pos);
        f.player.frame();
        EXPECT_EQ(rt.rect(), c.rect) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(o.transform().localPosition().xy(), c.local) << c.local.x << "," << c.local.y;
        // Each child goes before the next is built, so no row shares the parent with an earlier
        // row's box.
        eng::destroyNow(&o);
    }
    // Offsets and setSizeWithCurrentAnchors keep the anchors.
    auto& o = f.box("Stretch", &parentObj, {});
    auto& rt = *o.get<eng::RectTransform>();
    rt.stretch();
    // In the 200 x 100 parent these offsets leave 200 - 10 - 30 = 160 by 100 - 5 - 15 = 80,
    // readable without a frame.
    rt.setOffsetMin({10, 5});
    rt.setOffsetMax({-30, -15});
    EXPECT_EQ(rt.rect().size(), (Vec2{160, 80}));
    EXPECT_EQ(rt.offsetMin(), (Vec2{10, 5}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -15}));
    // A width of 50 under full-width anchors amounts to a size delta of 50 - 200 = -150. The
    // anchors still stretch, so the parent's growth to 300 below gives 300 - 150 = 150.
    rt.setSizeWithCurrentAnchors(eng::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt.rect().width, 50);
    EXPECT_EQ(rt.anchorMax(), (Vec2{1, 1}));
    // A parent resize moves stretched children on the next solve.
    parentObj.get<eng::RectTransform>()->setSizeDelta({300, 100});
    f.player.frame();
    EXPECT_FLOAT_EQ(rt.rect().width, 150);
    // A tween moving the transform shows in the anchored position.
    o.transform().setLocalPosition(o.transform().localPosition() + eng::Vec3{7, 0, 0});
    // The position was written behind the rect's back: the layout pass has to adopt it, not put
    // the old one back.
    f.player.frame();
    EXPECT_NEAR(rt.anchoredPosition().x, 10 + 7, 1e-4);  // the pivot is the bottom-left corner
}

TEST(UiLayout, ScalerMatchesWidthOrHeightAndScreenPointsMapToLocal) {
    uitest::UiFixture f(1080, 1920);
    auto& scaler = f.canvasObj->add<eng::CanvasScaler>();
    scaler.uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720, 1280};
    struct Case {
        float match, scale;
    } cases[] = {{0, 1.5f}, {1, 1.5f}};
    // 1080 / 720 and 1920 / 1280 are both 1.5, so the match value makes no difference here, and
    // the canvas is 1080 / 1.5 = 720 units wide.
    for (auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        f.player.frame();
        EXPECT_NEAR(f.canvas->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(f.canvas->size().x, 720, 1e-2);
    }
    scaler.referenceResolution = {720, 1600};  // screen is 1.5 wide, 1.2 tall of it
    scaler.matchWidthOrHeight = 1;
    f.player.frame();
    EXPECT_NEAR(f.canvas->scaleFactor(), 1.2f, 1e-4);
    // Halfway, the two ratios blend as a geometric mean, sqrt(1.8) = 1.3416. A plain average would
    // be 1.35, which the tolerance rejects.
    scaler.matchWidthOrHeight = 0.5f;
    f.player.frame();
    EXPECT_NEAR(f.canvas->scaleFactor(), std::sqrt(1.5f * 1.2f), 1e-4);

    auto& b = f.box("Box", nullptr, {100, 200, 50, 50});
    f.player.frame();
    float s = f.canvas->scaleFactor();
    Vec2 corners[4];
    // Corners come back in screen pixels, bottom-left first, hence the canvas position times the
    // scale.
    b.get<eng::RectTransform>()->screenCorners(corners);
    EXPECT_NEAR(corners[0].x, 100 * s, 1e-2);
    EXPECT_NEAR(corners[0].y, 200 * s, 1e-2);
    Vec2 local;
    // The reverse trip: the point lies 25 units right of and 10 above the box's pivot, where its
    // local coordinates start.
    ASSERT_TRUE(b.get<eng::RectTransform>()->screenPointToLocal({125 * s, 210 * s}, local));
    EXPECT_NEAR(local.x, 25, 1e-2);
    EXPECT_NEAR(local.y, 10, 1e-2);
}

TEST(UiLayout, FittersAndLayoutGroups) {
    uitest::UiFixture f(400, 400);
    auto& panel = f.box("Panel", nullptr, {0, 0, 200, 300});
    auto& fitObj = f.box("Fit", &panel, {});
    auto& fit = fitObj.add<eng::AspectRatioFitter>();
    // With a ratio of 2 in a 200 x 300 parent, fitting is bound by the width (200 / 2 = 100 high),
    // while enveloping has to cover the height (300 * 2 = 600 wide).
    fit.aspectMode = eng::AspectMode::FitInParent;
    fit.aspectRatio = 2;
    f.player.frame();
    EXPECT_EQ(fitObj.get<eng::RectTransform>()->rect().size(), (Vec2{200, 100}));
    fit.aspectMode = eng::AspectMode::EnvelopeParent;
    f.player.frame();
    EXPECT_EQ(fitObj.get<eng::RectTransform>()->rect().size(), (Vec2{600, 300}));
    // Fit goes first, so that A and B are the only children the column has to place.
    eng::destroyNow(&fitObj);

    auto& group = panel.add<eng::ColumnLayout>();
    group.spacing = 10;
    group.padding = {5, 5, 20, 0};
    auto& a = f.box("A", &panel, {0, 0, 50, 40});
    auto& b = f.box("B", &panel, {0, 0, 60, 30});
    f.player.frame();
    // Top-down from the padding: A's top at 300 - 20, B below it after the spacing.
    auto top = [](eng::Object& o) {
        // The local position is that of the pivot and yMax is measured from the pivot, so the sum
        // is the top edge wherever the pivot sits.
        auto& rt = *o.get<eng::RectTransform>();
        return o.transform().localPosition().y + rt.rect().yMax();
    };
    EXPECT_NEAR(top(a), 280, 1e-3);
    EXPECT_NEAR(top(b), 280 - 40 - 10, 1e-3);
    EXPECT_NEAR(a.transform().localPosition().x + a.get<eng::RectTransform>()->rect().x, 5, 1e-3);
}

// The layout pass writes only the rects whose inputs changed: a still window costs no solves,
// and a change reaches exactly the rects below it that it moves.
TEST(UiLayout, OnlyRectsWhoseInputsChangedAreSolvedAgain) {
    uitest::UiFixture f(400, 400);
    auto& panel = f.box("Panel", nullptr, {10, 10, 200, 100});
    auto& stretch = f.box("Stretch", &panel, {});
    stretch.get<eng::RectTransform>()->stretch();
    f.box("Inner", &stretch, {5, 5, 20, 20});
    auto& corner = f.box("Corner", &panel, {});
    auto& crt = *corner.get<eng::RectTransform>();
    crt.setAnchors({1, 1}, {1, 1});
    crt.setPivot({1, 1});
    crt.setSizeDelta({30, 30});
    auto& dot = f.box("Dot", &corner, {1, 1, 4, 4});
    f.player.frame();
    // A second frame with no change in between, so the first row can demand a count of zero.
    f.player.frame();
    auto cornerAt = [&] { return corner.transform().localPosition().xy(); };

    // Rows build on each other: the tween leaves Corner 10 units in from Panel's top-right corner
    // on both axes, which is why a later size of 250 x 120 puts it at (240, 110). The count is
    // read after the row's last frame, and a resized Panel is not itself part of the 3.
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::size_t solved;
        Vec2 corner;  // Corner's local position afterwards
    } cases[] = {
        {"nothing", [] {}, 0, {200, 100}},
        {"parent resized (Stretch, Inner under it, Corner; Dot keeps its parent rect)",
         [&] {
             panel.get<eng::RectTransform>()->setSizeDelta({300, 120});
         },
         3,
         {300, 120}},
        {"nothing again", [] {}, 0, {300, 120}},
        {"Corner moved by a tween",
         [&] {
             corner.transform().setLocalPosition({290, 110, 0});
         },
         1,
         {290, 110}},
        {"Dot moved under Stretch", [&] { dot.setParent(&stretch, true); }, 1, {290, 110}},
        {"parent resized while inactive, then shown",
         [&] {
             // The frame between hiding and resizing lets the layout pass run with Panel inactive.
             // The resize made meanwhile must still reach all four rects below once it is shown.
             panel.setActive(false);
             f.player.frame();
             panel.get<eng::RectTransform>()->setSizeDelta({250, 120});
             panel.setActive(true);
         },
         4,
         {240, 110}},  // Stretch, Inner and Dot under it, Corner
        {"the screen resized (Panel sits on the canvas's corner)",
         [&] { f.renderer.resize(500, 300); },
         1,
         {240, 110}},
    };
    for (auto& c : cases) {
        c.apply();
        f.player.frame();
        EXPECT_EQ(f.ui.rectsSolved(), c.solved) << c.change;
        EXPECT_EQ(cornerAt(), c.corner) << c.change;
    }
    // On the 500 x 300 screen the canvas's bottom-left corner is at (-250, -150). Panel follows it
    // at an unchanged size, so nothing below it needed solving in the last row.
    EXPECT_EQ(panel.transform().localPosition().xy(), (Vec2{-250 + 10, -150 + 10}))
        << "the canvas's centre is its origin";
}

}  // namespace

namespace {

// A stretched rect read once, then each change above or around it: the next read sees it.
TEST(UiLayout, ARectReadAgainFollowsEveryChangeAboveIt) {
    // No frame runs in this test, so each read must itself notice a change made anywhere up the
    // parent chain.
    uitest::UiFixture f(400, 300);
    auto& a = f.box("A", nullptr, {0, 0, 200, 100});
    auto& b = f.box("B", nullptr, {0, 0, 60, 40});
    auto& mid = f.box("Mid", &a, {0, 0, 100, 50});
    auto& leaf = f.box("Leaf", &mid, {});
    auto& midRt = *mid.get<eng::RectTransform>();
    auto& rt = *leaf.get<eng::RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    // Leaf stays 10 smaller than Mid on both axes, 100 x 50 giving 90 x 40, until its own offsets
    // are cleared and it fills Mid.
    rt.setSizeDelta({-10, -10});
    struct Step {
        const char* what;
        std::function<void()> apply;
        eng::Vec2 size;
    } steps[] = {
        {"as built", [] {}, {90, 40}},
        {"parent resized",
         [&] {
             midRt.setSizeDelta({120, 60});
         },
         {110, 50}},
        {"parent's parent stretches it",
         [&] {
             midRt.setAnchors({0, 0}, {1, 1});
             midRt.setSizeDelta({});
         },
         {190, 90}},
        {"grandparent resized",
         [&] {
             a.get<eng::RectTransform>()->setSizeDelta({300, 200});
         },
         {290, 190}},
        {"parent moved under another", [&] { mid.setParent(&b, false); }, {50, 30}},
        {"own offsets",
         [&] {
             rt.setOffsetMax({0, 0});
         },
         {60, 40}},
        {"parent's pivot, no size",
         [&] {
             midRt.setPivot({0.5f, 0.5f});
         },
         {60, 40}},
    };
    // Steps accumulate: Mid already stretches when it moves under B, so it takes B's 60 x 40 and
    // Leaf reads 50 x 30.
    for (auto& s : steps) {
        s.apply();
        EXPECT_EQ(rt.rect().size(), s.size) << s.what;
        // Nothing changes between the two reads, so the first must not leave anything behind that
        // alters the second.
        EXPECT_EQ(rt.rect().size(), s.size) << s.what << " (read twice)";
    }
}

}  // namespace
