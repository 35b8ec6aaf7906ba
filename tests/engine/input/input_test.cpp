/*
 * Checks how scripted gestures and raw SDL events become touch, key and wheel state, and how 2D
 * colliders answer point, ray and pointer queries. Scripted actions play out as player.frame()
 * advances, while r.dispatch() delivers an event at once, so the input assertions depend on how
 * many frames have run. The last test joins the two halves, sending a scripted pointer through a
 * camera to a collider's mouse handler.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace {

std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_input_tests";
    std::filesystem::create_directories(d);
    return d;
}

// Members initialise in declaration order, so player must stay first: the renderer and the input
// are started on it and held only as references.
struct InputFixture : ::testing::Test {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 200, .height = 100});
    eng::Input& in = eng::startInput(player);
};

TEST_F(InputFixture, ScriptedDragDrivesTouchZeroThroughPhases) {
    // Three points take four frames: a press, two moves whose delta is the step from the previous
    // point, such as {30, 10} - {10, 10} = {20, 0}, and a release that repeats the last point with
    // no delta.
    in.script().drag({{10, 10}, {30, 10}, {30, 40}});
    struct Step {
        eng::TouchPhase phase;
        eng::Vec2 pos, delta;
    } steps[] = {{eng::TouchPhase::Began, {10, 10}, {0, 0}},
                 {eng::TouchPhase::Moved, {30, 10}, {20, 0}},
                 {eng::TouchPhase::Moved, {30, 40}, {0, 30}},
                 {eng::TouchPhase::Ended, {30, 40}, {0, 0}}};
    for (auto& s : steps) {
        player.frame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).phase, s.phase);
        EXPECT_EQ(in.touch(0).position, s.pos);
        EXPECT_EQ(in.touch(0).deltaPosition, s.delta);
    }
    player.frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.script().idle());
}

// A click faster than a frame: the press shows in one frame and the release in the next.
TEST_F(InputFixture, PressAndReleaseInOneFrameShowBothPhases) {
    auto button = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x, e.button.y = y;
        return e;
    };
    player.frame();
    r.dispatch(button(SDL_MOUSEBUTTONDOWN, 50, 20));
    r.dispatch(button(SDL_MOUSEBUTTONUP, 50, 20));
    // No frame has run since the two events, yet the touch already reads Began; the release shows
    // only after the next frame().
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Began);
    player.frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Ended);
    player.frame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputFixture, KeysWheelAndHooksThatConsume) {
    in.script().key(eng::key::Escape).wheel(2);
    player.frame();
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(in.getKey(eng::key::Escape));
    player.frame();
    EXPECT_FALSE(in.getKeyDown(eng::key::Escape));
    EXPECT_TRUE(in.getKeyUp(eng::key::Escape));
    EXPECT_FLOAT_EQ(in.mouseScrollDelta().y, 2);
    // A hook that consumes keys (the immediate-mode GUI) keeps them from the input.
    r.addEventHook([](const SDL_Event& e) { return e.type == SDL_KEYDOWN; });
    in.script().key('c');
    player.frame();
    EXPECT_FALSE(in.getKeyDown('c'));
}

TEST_F(InputFixture, CollidersPointAndRayTable) {
    auto box = eng::Object::create("Box");
    box->transform().setLocalPosition({5, 0, 0});
    box->transform().setLocalAngles({0, 0, 45});
    box->add<eng::BoxCollider>().size = {2, 2};
    auto circle = eng::Object::create("Circle");
    circle->transform().setLocalPosition({0, 5, 0});
    circle->transform().setLocalScale({2, 2, 1});
    circle->add<eng::CircleCollider>().radius = 1;  // 2 world units
    auto poly = eng::Object::create("Tri");
    poly->add<eng::PolygonCollider>().points = {{-10, -10}, {-6, -10}, {-10, -6}};
    // Turned by 45 degrees, the box reaches sqrt(2), about 1.41, above its centre, so 1.3 is
    // inside. {6.1, 1.1} is within its axis-aligned bounds but past the slanted edge, as 1.1 + 1.1
    // exceeds 1.41. The triangle's long edge is x + y = -16, which puts {-9, -9} inside and {-7,
    // -7} outside.
    struct Point {
        eng::Vec2 p;
        const char* hit;
    } points[] = {{{5, 1.3f}, "Box"},   {{6.1f, 1.1f}, nullptr}, {{0, 6.9f}, "Circle"},
                  {{0, 7.1f}, nullptr}, {{-9, -9}, "Tri"},       {{-7, -7}, nullptr}};
    for (auto& c : points) {
        eng::Collider* hit = eng::overlapPoint(c.p);
        EXPECT_EQ(hit ? hit->object().name() : "", c.hit ? c.hit : "") << c.p.x << "," << c.p.y;
    }
    // Distance runs to the first surface met: the box's corner at 5 - 1.41, the circle's underside
    // at 5 - 2 = 3, and the triangle's left side, from x = -20 to -10.
    struct Ray {
        eng::Vec2 origin, dir;
        const char* hit;
        float distance;
    } rays[] = {{{0, 0}, {1, 0}, "Box", 5 - std::sqrt(2.f)},
                {{0, 0}, {0, 1}, "Circle", 3},
                {{-20, -9}, {1, 0}, "Tri", 10},
                {{0, 0}, {-1, 0}, nullptr, 0}};
    for (auto& c : rays) {
        auto hit = eng::raycast2D(c.origin, c.dir, 100);
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->object().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    }
}

struct Clicky : eng::Component, eng::MouseHandler {
    ENG_COMPONENT(Clicky)
public:
    int downs = 0, clicks = 0;
    void onMouseDown() override { ++downs; }
    void onTapRelease() override { ++clicks; }
};

TEST_F(InputFixture, WorldPointerClicksColliderUnderCamera) {
    auto cam = eng::Object::create("Cam");
    cam->add<eng::Camera>().orthographicSize = 5;  // 10 px per unit
    cam->transform().setLocalPosition({0, 0, -10});
    auto target = eng::Object::create("Target");
    target->add<eng::BoxCollider>();
    auto& c = target->add<Clicky>();
    // Pixel {100, 50} is the centre of the 200 by 100 view, which the camera maps to the target at
    // the world origin. The tap and the drag each press there, giving two downs; the drag releases
    // 80 px, or 8 units, to the side.
    in.script().tap({100, 50}).wait(2).drag({{100, 50}, {180, 90}});
    player.runFrames(8);
    EXPECT_EQ(c.downs, 2);
    EXPECT_EQ(c.clicks, 1);  // the drag ended off the object
}

}  // namespace
