/*
 * Draws small scenes with a headless renderer and checks single pixels read back from it, together
 * with camera choice, coordinate conversion and event dispatch. Each test gets its own player and
 * renderer from a shared fixture. Drawing tests either clear and draw a batch directly or set up
 * objects and let the player run a frame, and read pixels only after that. The event test bypasses
 * the player's frame and hands events to the renderer itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/render.h"

namespace {

// The folder has a fixed name and is kept between runs, so a test must not take a file found there
// for its own.
std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_render_tests";
    std::filesystem::create_directories(d);
    return d;
}

std::shared_ptr<eng::Texture> solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w, t->height = h;
    for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, 255});
    return t;
}

// The order of the members matters: they are initialised as declared, and the renderer is started
// on the player. The renderer is held by reference, so the fixture does not own it.
struct RenderFixture : ::testing::Test {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 100, .height = 80});
};

TEST_F(RenderFixture, HeadlessClearAndScreenshot) {
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(player.app().screen().width, 100);
    player.frame();
    EXPECT_EQ(r.pixel(5, 5), eng::Color::black());
    auto path = tempDir() / "shot.png";
    // A shot left by an earlier run would otherwise satisfy the size check below.
    std::filesystem::remove(path);
    ASSERT_TRUE(r.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
}

TEST_F(RenderFixture, BatchColoursAndEffects) {
    auto tex = solid(4, 4, 200, 100, 50);
    // Expected bytes for the texel 200, 100, 50. Grey is the weighted sum 0.299 * 200 + 0.587 *
    // 100 + 0.114 * 50, about 124; bright is 1.5 times each channel, with 300 held at 255.
    struct Case {
        const char* effect;
        int r, g, b;
    } cases[] = {{"default", 200, 100, 50},
                 {"grey", 124, 124, 124},
                 {"bright", 255, 150, 75},
                 {"flash", 255, 255, 255}};
    for (auto& c : cases) {
        r.clear(eng::Color::black());
        eng::DrawBatch b{tex, eng::makeMaterial(c.effect), {}};
        // The quad fills the target and has v falling as y rises. The texture is one flat colour,
        // so the pixel read does not depend on which texel is picked.
        eng::addQuad(b.vertices, {{0, 0}, eng::Color::white(), {0, 1}},
                     {{100, 0}, eng::Color::white(), {1, 1}},
                     {{100, 80}, eng::Color::white(), {1, 0}},
                     {{0, 80}, eng::Color::white(), {0, 0}});
        r.drawBatch(b);
        eng::Color p = r.pixel(50, 40);
        EXPECT_NEAR(p.r * 255, c.r, 3) << c.effect;
        EXPECT_NEAR(p.g * 255, c.g, 3) << c.effect;
        EXPECT_NEAR(p.b * 255, c.b, 3) << c.effect;
    }
}

TEST_F(RenderFixture, CameraConversionsAndSpriteSorting) {
    auto camObj = eng::Object::create("Cam");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthographicSize = 4;  // 8 units tall over 80 px: 10 px per unit
    camObj->transform().setLocalPosition({0, 0, -10});
    cam.backgroundColor = eng::Color::black();
    // The view's centre is pixel (50, 40), so 1 unit right and 2 up give 50 + 10 and 40 + 20, with
    // y up. The z is the distance from the camera at -10.
    eng::Vec3 s = cam.worldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 60, 1e-3);
    EXPECT_NEAR(s.y, 60, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);
    // The z passed in is again a distance from the camera, so 10 leads back to the plane z = 0.
    eng::Vec3 w = cam.screenToWorldPoint({60, 60, 10});
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);

    auto sprite = [](std::shared_ptr<eng::Texture> t) {
        auto s = std::make_shared<eng::Sprite>();
        s->texture = t;
        s->rect = {0, 0, 4, 4};
        s->pixelsPerUnit = 1;  // 4 units: 40 px
        return s;
    };
    auto red = eng::Object::create("Red");
    auto& rs = red->add<eng::SpriteRenderer>();
    rs.setSprite(sprite(solid(4, 4, 255, 0, 0)));
    rs.sortingOrder = 5;
    auto blue = eng::Object::create("Blue");
    auto& bs = blue->add<eng::SpriteRenderer>();
    bs.setSprite(sprite(solid(4, 4, 0, 0, 255)));
    // Layer beats order: blue in "UIWindow" covers red whatever the orders.
    bs.sortingLayerName = "UIWindow";
    bs.sortingOrder = -100;
    player.frame();
    EXPECT_EQ(r.pixel(50, 40), (eng::Color{0, 0, 1, 1}));
    // In one layer the orders decide, so red with 5 now covers blue with -100.
    bs.sortingLayerName = "Default";
    player.frame();
    EXPECT_EQ(r.pixel(50, 40), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(r.pixel(2, 2), eng::Color::black());
}

}  // namespace

namespace {

// Handlers added or removed while an event is out take effect from the next event: the one
// being dispatched goes to exactly the handlers there were when it arrived.
TEST_F(RenderFixture, EventHandlersChangedDuringDispatchApplyFromTheNextEvent) {
    std::string log;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The hooks capture these ids by reference, because b and self are assigned only after the
    // lambdas using them exist.
    int b = 0, self = 0, ghost = 0;
    bool first = true;
    r.addEventHook([&](const SDL_Event&) {
        log += "A";
        if (first) {
            first = false;
            r.removeEventHook(b);
            r.addEventHook([&](const SDL_Event&) { return log += "C", false; }, -1);
            r.addEventListener([&](const SDL_Event&) { log += "M"; });
            // Added and removed within one event, this hook must never run: no G may appear in the
            // log.
            ghost = r.addEventHook([&](const SDL_Event&) { return log += "G", false; });
            r.removeEventHook(ghost);
        }
        return false;
    });
    b = r.addEventHook([&](const SDL_Event&) { return log += "B", false; }, 1);
    self = r.addEventHook([&](const SDL_Event&) {
        log += "S";
        // The hook removes itself while it is running, so its closure has to stay alive until the
        // call returns.
        r.removeEventHook(self);
        return false;
    });
    r.addEventListener([&](const SDL_Event&) { log += "L"; });
    r.dispatch(key);
    EXPECT_EQ(log, "ASBL") << "the removed hook still sees the event it was removed in";
    log.clear();
    // C runs first because -1 sorts before A's default order. B and S are gone, and the listeners
    // follow the hooks in the order they were added.
    r.dispatch(key);
    EXPECT_EQ(log, "CALM");
    log.clear();
    // Returning true consumes the event, and order -2 puts X ahead of C, so neither the later
    // hooks nor the listeners see it.
    r.addEventHook([&](const SDL_Event& e) { return log += "X", e.type == SDL_KEYDOWN; }, -2);
    r.dispatch(key);
    EXPECT_EQ(log, "X") << "a consuming hook stops the rest";
}

}  // namespace

namespace {

// The main camera: the lowest-depth camera tagged "Main" (tree order among equals), else the
// lowest-depth camera; disabled ones never count.
TEST_F(RenderFixture, MainCameraIsTheFirstTaggedOneByDepth) {
    struct Cam {
        const char* name;
        float depth;
        bool tagged, enabled;
    };
    struct Case {
        std::vector<Cam> cams;
        // A null name means that no camera may be found.
        const char* main;
    } cases[] = {
        {{{"a", 5, false, true}, {"b", 1, false, true}}, "b"},
        {{{"a", 1, false, true}, {"b", 9, true, true}}, "b"},
        {{{"a", 4, true, true}, {"b", 2, true, true}, {"c", 2, true, true}}, "b"},
        {{{"a", 0, true, false}, {"b", 3, false, true}}, "b"},
        {{{"a", 0, false, false}}, nullptr},
    };
    for (auto& c : cases) {
        std::vector<eng::Object*> made;
        for (auto& k : c.cams) {
            auto o = eng::Object::create(k.name);
            auto& cam = o->add<eng::Camera>();
            cam.depth = k.depth;
            if (k.tagged) o->setTag("Main");
            cam.setEnabled(k.enabled);
            // The handle o ends with each pass, so these pointers rely on the engine keeping
            // created objects until they are destroyed below.
            made.push_back(o.get());
        }
        eng::Camera* m = eng::Camera::main();
        EXPECT_EQ(m ? m->object().name() : "", c.main ? c.main : "") << c.cams.size();
        // Cameras left over would join the next case: the tagged ones of the third would win over
        // the untagged b that the fourth expects.
        for (auto* o : made) eng::destroyNow(o);
    }
}

}  // namespace
