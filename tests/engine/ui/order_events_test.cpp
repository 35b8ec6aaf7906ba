/*
 * Checks the order in which graphics are drawn and hit, what keeps a graphic from being hit, and
 * how scripted pointer input turns into clicks, selection and scrolling. The order tests compare
 * object names from the draw list and from raycasts, and read back pixels to confirm them. The
 * event tests queue input on the fixture's script, and running frames then plays it out. What
 * follows is read from a log, a counter or the widget's own state, so frames must run between
 * queuing and checking.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

// Appends "name:event" to the test's log for every pointer event it handles, so one comparison
// covers both which events came and their order.
struct Recorder : eng::Component,
                  eng::PointerDownHandler,
                  eng::PointerUpHandler,
                  eng::PointerClickHandler,
                  eng::PointerEnterHandler,
                  eng::PointerExitHandler {
    ENG_COMPONENT(Recorder)
public:
    // Borrowed from the test, which must set it before the first event arrives: note() uses it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void note(const char* what) { log->push_back(object().name() + ":" + what); }
    void onPointerDown(eng::PointerEvent&) override { note("down"); }
    void onPointerUp(eng::PointerEvent&) override { note("up"); }
    void onPointerClick(eng::PointerEvent&) override { note("click"); }
    void onPointerEnter(eng::PointerEvent&) override { note("enter"); }
    void onPointerExit(eng::PointerEvent&) override { note("exit"); }
};

// Keeps the order of its input, so it serves the draw list (back to front) and raycast results
// (front to back) alike.
std::vector<std::string> names(const std::vector<eng::GraphicHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.graphic->object().name());
    return out;
}

TEST(UiOrder, NestedCanvasSortingGivesDrawAndHitOrder) {
    uitest::UiFixture f(200, 200);
    // Hierarchy order A, Nested(B1, B2), C; Nested overrides sorting.
    f.image("A", nullptr, {0, 0, 100, 100}, {1, 0, 0, 1});
    auto& nested = f.box("Nested", nullptr, {0, 0, 100, 100});
    auto& nc = nested.add<eng::Canvas>();
    nested.add<eng::GraphicRaycaster>();
    f.image("B1", &nested, {0, 0, 100, 100}, {0, 1, 0, 1});
    f.image("B2", &nested, {0, 0, 100, 100}, {0, 0, 1, 1});
    f.image("C", nullptr, {0, 0, 100, 100}, {1, 1, 0, 1});
    auto other = eng::Object::create("Popup");
    auto& pc = other->add<eng::Canvas>();
    other->add<eng::GraphicRaycaster>();
    pc.sortingLayerName = "UIPopup";
    // P has no area and is no raycast target, so it changes neither the pixel nor the hits. It
    // only marks where its canvas's layer falls in the draw list.
    f.image("P", other.get(), {0, 0, 0, 0}, {1, 1, 1, 1}).raycastTarget = false;
    struct Case {
        bool override;
        int order;
        const char* layer;
        std::vector<std::string> draw;
        eng::Color top;
    } cases[] = {
        // Without override the nested canvas draws inline, in hierarchy order.
        {false, 100, "Default", {"A", "B1", "B2", "C", "P"}, {1, 1, 0, 1}},
        {true, 1, "Default", {"A", "C", "B1", "B2", "P"}, {0, 0, 1, 1}},
        {true, -1, "Default", {"B1", "B2", "A", "C", "P"}, {1, 1, 0, 1}},
        {true, -5, "Top", {"A", "C", "P", "B1", "B2"}, {0, 0, 1, 1}},
    };
    // The layer is compared before the order: "Top" with -5 still draws after "UIPopup", while
    // within "Default" 1 and -1 put the nested canvas after or before A and C. Without override
    // the order of 100 has no effect.
    for (auto& c : cases) {
        nc.overrideSorting = c.override;
        nc.sortingOrder = c.order;
        nc.sortingLayerName = c.layer;
        f.player.frame();
        EXPECT_EQ(names(f.ui.drawOrder()), c.draw) << c.order;
        // Hits run front to back: the reverse of drawing, raycast targets only.
        auto hits = names(f.ui.raycast({50, 50}));
        std::vector<std::string> expected(c.draw.rbegin(), c.draw.rend());
        // P is in the draw list but can't be hit. For the third row that leaves C, A, B2, B1.
        std::erase(expected, "P");
        EXPECT_EQ(hits, expected) << c.order;
        EXPECT_EQ(f.at(50, 50), c.top) << c.order;
    }
}

TEST(UiOrder, GroupsMasksAndScaleZeroBlockHits) {
    uitest::UiFixture f(200, 200);
    auto& viewport = f.box("Viewport", nullptr, {0, 0, 100, 100});
    viewport.add<eng::RectClip>();
    // Inner spans 50 to 150 and the viewport ends at 100, so (75, 75) is in both and (125, 125) is
    // in Inner alone.
    auto& inner = f.image("Inner", &viewport, {50, 50, 100, 100}, {1, 0, 0, 1});
    f.player.frame();
    EXPECT_EQ(names(f.ui.raycast({75, 75})), std::vector<std::string>{"Inner"});
    EXPECT_TRUE(f.ui.raycast({125, 125}).empty());  // clipped by the mask
    EXPECT_EQ(f.at(75, 75), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(f.at(125, 125), eng::Color::black());
    auto& group = viewport.add<eng::CanvasGroup>();
    group.blocksRaycasts = false;
    // The group's flag counts from the next raycast, with no frame in between.
    EXPECT_TRUE(f.ui.raycast({75, 75}).empty());
    // Hits are allowed again so that the empty result further down can come only from the zero
    // scale.
    group.blocksRaycasts = true;
    group.alpha = 0.5f;
    f.player.frame();
    EXPECT_NEAR(f.at(75, 75).r, 0.5f, 0.02f);
    viewport.transform().setLocalScale({0, 0, 0});
    f.player.frame();
    EXPECT_TRUE(f.ui.raycast({75, 75}).empty());
    EXPECT_EQ(f.at(75, 75), eng::Color::black());
    (void)inner;
}

// The limit between click and drag lies between 9 and 11 pixels of travel. Beyond it the scroll
// view above the button takes the gesture and the button must not click.
TEST(UiEvents, ClickVersusDragByDistance) {
    uitest::UiFixture f(400, 400);
    std::vector<std::string> log;
    auto& scrollObj = f.image("Scroll", nullptr, {0, 0, 400, 400}, {0.2f, 0.2f, 0.2f, 1});
    auto& content = f.box("Content", &scrollObj.object(), {0, 0, 400, 1000});
    auto& scroll = scrollObj.object().add<eng::ScrollView>();
    scroll.content = eng::Ref<eng::RectTransform>(content.get<eng::RectTransform>());
    scroll.horizontal = false;
    auto& buttonImg = f.image("Button", &content, {100, 100, 200, 100}, {1, 1, 1, 1});
    auto& button = buttonImg.object().add<eng::Button>();
    buttonImg.object().add<Recorder>().log = &log;
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    f.player.frame();
    struct Case {
        float distance;
        int clicks;
    } cases[] = {{0, 1}, {6, 1}, {9, 1}, {11, 0}, {60, 0}};
    for (auto& c : cases) {
        clicks = 0;
        log.clear();
        // The press lands on the button's centre, and the halfway point makes the travel arrive in
        // two steps.
        f.input.script().drag({{200, 150}, {200, 150 + c.distance / 2}, {200, 150 + c.distance}});
        f.player.runFrames(5);
        // A long drag leaves the content displaced and perhaps still moving. Both are undone so
        // that the next row's press meets the button in the same place.
        scroll.stopMovement();
        content.get<eng::RectTransform>()->setAnchoredPosition({0, 0});
        f.player.runFrames(2);
        EXPECT_EQ(clicks, c.clicks) << c.distance;
        // Touch semantics: enter with the press, exit after the release.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "Button:enter");
        EXPECT_EQ(log[1], "Button:down");
        EXPECT_EQ(log.back(), "Button:exit");
    }
}

TEST(UiEvents, MouseHoverAndSelection) {
    uitest::UiFixture f(200, 200);
    // Outside phone mode the pointer exists without a press, so moving it is enough for enter and
    // exit.
    f.input.phoneMode = false;
    std::vector<std::string> log;
    auto& img = f.image("Hover", nullptr, {0, 0, 100, 100}, {1, 1, 1, 1});
    img.object().add<Recorder>().log = &log;
    auto& b = img.object().add<eng::Button>();
    f.player.frame();
    // The log is compared before the tap below, which would add its own entries.
    f.input.script().hover({50, 50}).wait(1).hover({150, 150});
    f.player.runFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Hover:enter", "Hover:exit"}));
    f.input.script().tap({50, 50});
    f.player.runFrames(3);
    EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), &img.object());
    EXPECT_EQ(b.currentState(), eng::SelectionState::Selected);
    // Disabling has to win over the selection the tap left behind.
    b.setInteractable(false);
    f.player.runFrames(10);  // past the colour fade
    EXPECT_EQ(b.currentState(), eng::SelectionState::Disabled);
    EXPECT_NEAR(img.tint().a, b.colors.disabledColor.a, 1e-3);
}

TEST(UiEvents, ScrollVelocityDecaysToRest) {
    uitest::UiFixture f(400, 400);
    auto& view = f.image("View", nullptr, {0, 0, 400, 400}, {0.2f, 0.2f, 0.2f, 1});
    auto& content = f.image("Content", &view.object(), {0, 0, 400, 3000}, {1, 1, 1, 1});
    auto& rt = *content.object().get<eng::RectTransform>();
    // Pinned by its top-left corner, the content sits at y = 0 when scrolled to the top, and y
    // grows as it moves up, to 3000 - 400 = 2600 at the bottom.
    rt.setPivot({0, 1});
    rt.setAnchors({0, 1}, {0, 1});
    rt.setAnchoredPosition({0, 0});
    auto& scroll = view.object().add<eng::ScrollView>();
    scroll.content = eng::Ref<eng::RectTransform>(&rt);
    scroll.horizontal = false;
    int changes = 0;
    scroll.onValueChanged.addListener([&](eng::Vec2) { ++changes; });
    f.player.frame();
    // A quick upward flick: 40 px per frame.
    f.input.script().drag({{200, 100}, {200, 140}, {200, 180}, {200, 220}, {200, 260}});
    f.player.runFrames(6);
    float v0 = scroll.velocity().y;
    EXPECT_GT(v0, 500);
    float y0 = rt.anchoredPosition().y;
    std::vector<float> speeds;
    // Six samples ten frames apart span the one second that the decay check below relies on. The
    // 2600 units of range leave room for the glide, so the end of the content doesn't cut it
    // short.
    for (int i = 0; i < 6; ++i) {
        f.player.runFrames(10);
        speeds.push_back(scroll.velocity().y);
    }
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]);
    // decelerationRate 0.135 per second: after one second about 13.5% is left.
    EXPECT_NEAR(speeds[5] / v0, 0.135f, 0.03f);
    EXPECT_GT(rt.anchoredPosition().y, y0);
    // Decay alone would only get close to zero: ten seconds leave 0.135^10, about 2e-9 of the
    // speed. The exact comparison therefore needs the view to bring a slow glide to a full stop.
    f.player.runFrames(600);
    EXPECT_EQ(scroll.velocity().y, 0);
    EXPECT_GT(changes, 10);
    // Past the end the elastic pull brings the content back inside.
    scroll.setVerticalNormalizedPosition(0);
    // The normalized position runs from 0 at the bottom, so this is the furthest y that still
    // fills the view. Adding 300 opens a gap below the content for the elastic pull to close
    // within 120 frames.
    float bottomY = rt.anchoredPosition().y;
    rt.setAnchoredPosition({0, bottomY + 300});
    f.player.runFrames(120);
    EXPECT_NEAR(rt.anchoredPosition().y, bottomY, 1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3);
}

}  // namespace
