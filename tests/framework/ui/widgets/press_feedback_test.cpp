#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/colliders.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "framework/ui/widgets/press_feedback.h"
#include "tests/engine/ui/fixture.h"

namespace gf {
namespace {

struct Host {
    eng::Player player{{.headless = true, .logToFile = false}};
    eng::Ref<eng::Object> canvas;
    eng::PointerEvent ev;
    Host() {
        eng::startInput(player);
        eng::startUi(player);
        canvas = eng::Object::create("Canvas");
        canvas->add<eng::Canvas>();
    }
    eng::Object& child(const std::string& name, eng::Object* parent = nullptr) {
        auto o = eng::Object::create(name, parent ? parent : canvas.get());
        o->add<eng::RectTransform>();
        return *o;
    }
    float scaleX(eng::Object& o) const { return o.transform().localScale().x; }
    void seconds(float s) { player.runFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST(ButtonScale, PressHoverAndHoldTable) {
    Host h;
    auto& btnObj = h.child("Button");
    auto& button = btnObj.add<eng::Button>();
    auto& bs = btnObj.add<ButtonScale>();
    h.player.runFrames(1);
    // Defaults: 0.8 of the base over 0.1 s, and back.
    bs.onPointerDown(h.ev);
    h.seconds(0.12f);
    EXPECT_NEAR(h.scaleX(btnObj), 0.8f, 1e-3);
    bs.onPointerUp(h.ev);
    h.seconds(0.12f);
    EXPECT_NEAR(h.scaleX(btnObj), 1, 1e-3);
    // Hover blocked while pressed; animates outside a press.
    bs.showHover = true;
    bs.hoverScale = {1.2f, 1.2f, 1.2f};
    bs.onPointerDown(h.ev);
    bs.onPointerExit(h.ev);
    h.seconds(0.12f);
    EXPECT_NEAR(h.scaleX(btnObj), 0.8f, 1e-3);
    bs.onPointerUp(h.ev);
    h.seconds(0.12f);
    bs.onPointerEnter(h.ev);
    h.seconds(0.25f);
    EXPECT_NEAR(h.scaleX(btnObj), 1.2f, 1e-3);
    bs.onPointerExit(h.ev);
    h.seconds(0.25f);
    // Not interactable: a press refreshes showPressed to false and nothing moves.
    button.setInteractable(false);
    bs.onPointerDown(h.ev);
    EXPECT_FALSE(bs.showPressed);
    h.seconds(0.12f);
    EXPECT_NEAR(h.scaleX(btnObj), 1, 1e-3);
    // Hold mode: down and up do nothing; OnHold every frame pulses once per 0.1 s to the raw
    // pressed scale (not times the base).
    button.setInteractable(true);
    btnObj.transform().setLocalScale({2, 2, 2});  // the base stays the one taken at start
    bs.IsRepeating = true;
    bs.onPointerDown(h.ev);
    h.player.runFrames(1);
    EXPECT_NEAR(h.scaleX(btnObj), 2, 1e-3);
    int pulses = 0;
    for (int f = 0; f < 30; ++f) {
        bool ready = bs.holdReady();
        bs.OnHold();
        if (ready) ++pulses;
        h.player.runFrames(1);
        if (f == 3) {
            EXPECT_LT(h.scaleX(btnObj), 2);
        }
    }
    EXPECT_GE(pulses, 4);
    EXPECT_LE(pulses, 6);
    EXPECT_EQ(bs.baseScale(), (eng::Vec3{1, 1, 1}));
}

TEST(BtnChildGray, TintKeepsAlphaAndTweensAreNotRestarted) {
    Host h;
    auto& btnObj = h.child("Button");
    auto& img = btnObj.add<eng::Image>();
    auto& button = btnObj.add<eng::Button>();
    auto& label = h.child("Label", &btnObj).add<eng::Image>();
    img.setColor({1, 1, 1, 1});
    label.setColor({1, 0.5f, 0.5f, 0.5f});
    auto& gray = btnObj.add<BtnChildGray>();
    eng::Color p = button.colors.pressedColor;
    // Three presses: the half-transparent child keeps its alpha; release restores the colour.
    for (int i = 0; i < 3; ++i) {
        gray.onPointerDown(h.ev);
        EXPECT_FLOAT_EQ(label.color().a, 0.5f);
        EXPECT_FLOAT_EQ(label.color().r, p.r);
        h.seconds(0.15f);
        gray.onPointerUp(h.ev);
        EXPECT_EQ(label.color(), (eng::Color{1, 0.5f, 0.5f, 0.5f}));
        h.seconds(0.15f);
        EXPECT_NEAR(h.scaleX(btnObj), 1, 1e-4);
    }
    // A second press during the shrink kills it and, the scale not being 1, starts none.
    gray.onPointerDown(h.ev);
    h.player.runFrames(3);
    float mid = h.scaleX(btnObj);
    EXPECT_LT(mid, 1);
    gray.onPointerDown(h.ev);
    h.seconds(0.2f);
    EXPECT_FLOAT_EQ(h.scaleX(btnObj), mid);
    gray.onPointerUp(h.ev);
    h.seconds(0.2f);
    // Not interactable: a press does nothing and a release restores nothing.
    button.setInteractable(false);
    eng::Color before = label.color();
    gray.onPointerDown(h.ev);
    EXPECT_EQ(label.color(), before);
    EXPECT_TRUE(button.transition == eng::Transition::None);
}

// What a reverse mask draws: outside the masks above it, inside the scroll viewports above it
// (those clip as for any image), and everywhere when no mask is above it.
TEST(ReverseMarkAndPolygon, ReverseMaskDrawsOutsideMasksOnly) {
    const eng::Color blue{0, 0, 1, 1}, none = eng::Color::black();
    struct Probe {
        float x, y;
        eng::Color c;
    };
    struct Case {
        const char* what;
        bool mask, viewport;
        int depth;
        std::vector<Probe> probes;
    } cases[] = {
        {"no mask", false, false, 0, {{100, 100, blue}, {10, 10, blue}}},
        {"a mask over the middle",
         true,
         false,
         1,
         {{100, 100, none}, {61, 100, none}, {58, 100, blue}, {10, 10, blue}}},
        {"a scroll viewport only",
         false,
         true,
         0,
         {{100, 100, blue}, {35, 100, blue}, {10, 10, none}, {190, 190, none}}},
        {"a mask inside a viewport",
         true,
         true,
         1,
         {{100, 100, none}, {35, 100, blue}, {10, 10, none}}},
    };
    for (auto& c : cases) {
        uitest::UiFixture f(200, 200);
        eng::Object* parent = f.canvasObj.get();
        eng::Vec2 origin{0, 0};  // the parent's corner on screen
        if (c.viewport) {
            parent = &f.box("Viewport", parent, {30, 30, 140, 140});
            parent->add<eng::RectClip>();
            origin = {30, 30};
        }
        if (c.mask) {
            auto& hole = f.image("Hole", parent, {60 - origin.x, 60 - origin.y, 80, 80}, blue);
            hole.object().add<eng::Mask>().showMaskGraphic = false;
            parent = &hole.object();
            origin = {60, 60};
        }
        auto& dim = f.box("Dim", parent, {-origin.x, -origin.y, 200, 200}).add<ReverseMark>();
        dim.setColor(blue);
        f.player.frame();
        EXPECT_EQ(dim.StencilDepth(), c.depth) << c.what;
        for (auto& p : c.probes)
            EXPECT_EQ(f.at(p.x, p.y), p.c) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST(ReverseMarkAndPolygon, PolygonHitArea) {
    Host h;
    // The polygon image draws nothing and hits only inside its collider.
    auto& polyObj = h.child("Poly");
    auto& poly = polyObj.add<UIPolygonImage>();
    auto& col = polyObj.add<eng::PolygonCollider>();
    col.points = {{0, 0}, {100, 0}, {0, 100}};
    h.player.runFrames(1);
    EXPECT_EQ(poly.mesh().currentVertCount(), 0);
    eng::Vec3 at = polyObj.transform().position();
    EXPECT_TRUE(poly.raycastLocationValid({at.x + 10, at.y + 10}));
    EXPECT_FALSE(poly.raycastLocationValid({at.x + 80, at.y + 80}));
}

}  // namespace
}  // namespace gf
