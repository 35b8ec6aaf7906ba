// The first-time guide's hole shapes, window and step control on the shipped start menu.
#include <gtest/gtest.h>

#include "engine/motion/motion.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/hole_shapes.h"
#include "game/windows/force_guide_ui.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Checks the guide mask in three layers: the hole shapes on a bare material, the saved record as
// text, and the window in a running game. For the window, a fixture goes to the start menu, takes
// two of its buttons as the hole's target and a bystander, and counts the taps that reach each.
// Its tests set the step type on the guide control first, since the panel and the hands depend on
// it, then ask the guide controller for the window and wait for it to load. The controls are
// reached as shared instances, so a test that changes a step also changes what later calls see.
TEST(GuideHoleShapes, WriteTheMaskMaterialByItsContract) {
    // The centre vectors hold x, y, half width and half height: a 200 by 100 rect at 40, 60 gives
    // {40, 60, 100, 50}. The circle of 50 keeps 50 in _R but gives 25 and 25 as its halves.
    struct Case {
        const char* name;
        std::shared_ptr<IHoleShape> shape;
        bool add;
        std::vector<std::string> on, off;
        std::map<std::string, float> floats;
        eng::Vec4 center, center1;
    } cases[] = {
        {"rounded rect",
         std::make_shared<RectHoleShape>(200, 100, eng::Vec2{40, 60}, 30),
         false,
         {"GuideRect", "RectCorner"},
         {"GuideCircle", "DoubleRect"},
         {{"_CornerRadius", 30}},
         {40, 60, 100, 50},
         {}},
        {"square corners",
         std::make_shared<RectHoleShape>(80, 40, eng::Vec2{1, 2}, 0),
         false,
         {"GuideRect"},
         {"RectCorner", "GuideCircle", "DoubleRect"},
         {},
         {1, 2, 40, 20},
         {}},
        {"second hole",
         std::make_shared<RectHoleShape>(80, 40, eng::Vec2{1, 2}, 10),
         true,
         {"GuideRect", "RectCorner", "DoubleRect"},
         {"GuideCircle"},
         {{"_CornerRadius", 10}},
         {1, 2, 40, 20},
         {300, 400, 40, 20}},
        {"circle",
         std::make_shared<CircleHoleShape>(50, eng::Vec2{7, 8}),
         false,
         {"GuideCircle"},
         {"GuideRect"},
         {{"_R", 50}},
         {7, 8, 25, 25},
         {}},
    };
    for (const Case& c : cases) {
        auto m = std::make_shared<eng::Material>();
        m->effect = "holeMask";
        // A circle left over from another step, a rect's second hole from the item step.
        m->keywords = {"GuideCircle", "DoubleRect", "RectCorner", "GuideRect"};
        c.shape->DigHole();  // no material yet: nothing happens
        c.shape->SetMaterial(m);
        c.shape->DigHole();
        // The cast holds only because the row with add set has a rect shape. The second hole gets
        // its own centre but keeps the first one's half size, hence {300, 400, 40, 20}.
        if (c.add) static_cast<RectHoleShape&>(*c.shape).DigHole_Add({300, 400});
        for (const auto& k : c.on) EXPECT_TRUE(m->isKeywordEnabled(k)) << c.name << " " << k;
        // Only listed keywords are checked, so the circle row says nothing about RectCorner or
        // DoubleRect.
        for (const auto& k : c.off) EXPECT_FALSE(m->isKeywordEnabled(k)) << c.name << " " << k;
        for (const auto& [k, v] : c.floats) EXPECT_FLOAT_EQ(m->getFloat(k), v) << c.name;
        EXPECT_EQ(m->getVector("_Center"), c.center) << c.name;
        if (c.add) {
            EXPECT_EQ(m->getVector("_Center1"), c.center1) << c.name;
        }
    }
}

TEST(GuideData, ReadsOnlyAWellFormedRecord) {
    // Only an object with a boolean true reads as over: 1 is a number, the array is no object and
    // the cut text does not parse. The last text is valid JSON behind 5000 spaces and still reads
    // as not over, so its length counts too.
    struct Case {
        std::string text;
        bool over;
    } cases[] = {
        {"", false},
        {"{\"guideIsOver\":true}", true},
        {"{\"guideIsOver\":false}", false},
        {"{\"guideIsOver\":1}", false},
        {"[true]", false},
        {"{\"guideIsOver\":tru", false},
        {std::string(5000, ' ') + "{\"guideIsOver\":true}", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideData::FromJson(c.text).guideIsOver, c.over) << c.text;
    // What ToJson writes has to pass the same strict reading.
    EXPECT_TRUE(GuideData::FromJson(GuideData{true}.ToJson()).guideIsOver);
}

// A first run at the start menu: the guide is not over, and the window can be put over any of
// the menu's buttons.
class GuideWindowTest : public ::testing::Test {
protected:
    // The running test's name goes into the folder name, so the tests in this class do not share
    // saved data.
    GuideWindowTest()
        : dir("guidewin-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, true, 3, 540, 960, true) {}
    // A fatal failure in here keeps the test body from running, so the tests can use both buttons
    // without a null check. The listeners capture this, and count taps only from here on.
    void SetUp() override {
        ASSERT_GT(run.RunToStartMenu(), 0);
        ASSERT_FALSE(GuideControl::I().GuideIsOver());
        target = run.StartMenu()->setBtn;
        other = run.StartMenu()->IllustratedBtn;
        ASSERT_TRUE(target && other);
        target->onClick.addListener([this] { ++targetTaps; });
        other->onClick.addListener([this] { ++otherTaps; });
    }
    eng::RectTransform& TargetRect() { return *target->object().get<eng::RectTransform>(); }
    std::shared_ptr<MainMenu::ForceGuideUI> Window() {
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        return ui ? ui->GetUI<MainMenu::ForceGuideUI>() : nullptr;
    }
    // Puts the hole over the target button, 10 units taller than the button itself. The first call
    // has to wait for the window to load; with the window already open, the two frames at the end
    // are what lets the new data show.
    void Show(GuideTargetType type, int animIndex = 0) {
        GuideControl::I().curGuideTargetT = type;
        ForceGuideCtrl::I().ShowGuiRectView(&TargetRect(), nullptr, TargetRect().rect().width,
                                            TargetRect().rect().height + 10, 30, 0.5f, 0,
                                            animIndex);
        ASSERT_GT(run.RunUntil([&] { return Window() && Window()->isInstance; }, 200), 0);
        run.Frames(2);
    }
    eng::Vec2 Center(eng::Button* b) {
        return ForceGuideCtrl::I().ScreenCenter(*b->object().get<eng::RectTransform>());
    }
    // Four frames let the scripted press and release reach the handlers before a count is read.
    void Tap(eng::Vec2 at) {
        run.player->get<eng::Input>()->script().tap(at);
        run.Frames(4);
    }

    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // folder is there before the game starts and until after it has shut down.
    TempDir dir;
    GameRun run;
    eng::Button *target = nullptr, *other = nullptr;
    int targetTaps = 0, otherTaps = 0;
};

TEST_F(GuideWindowTest, OnlyTheTargetInTheHoleTakesTaps) {
    Show(GuideTargetType::Box);
    auto w = Window();
    ASSERT_TRUE(w->maskMaterial);
    EXPECT_TRUE(w->maskMaterial->isKeywordEnabled("GuideRect"));
    // The catcher on the mask hands taps on to this object, so it must be the same button that the
    // hole shows.
    EXPECT_EQ(w->guide_mask->guideEventPermeate->target.get(), &target->object());
    eng::Vec2 in = Center(target), out = Center(other);
    run.Shot("guide_hole.png");
    // Clear in the hole, darkened outside it: both buttons sampled above their captions, whose
    // glyphs would decide the colour at the centre.
    auto face = [&](eng::Button* b) {
        eng::Vec2 c[4];
        b->object().get<eng::RectTransform>()->screenCorners(c);
        // Opposite corners give the middle of the button. Going up 0.4 of its height from there
        // stops a tenth of the height below the top edge.
        eng::Vec2 p = (c[0] + c[2]) * 0.5f;
        p.y += (c[2].y - c[0].y) * 0.4f;
        // Screen y grows upward while pixel rows count from the top, so y is turned over: in a
        // picture 960 high, y 5 reads row 954.
        return run.renderer->pixel(int(p.x), run.renderer->height() - 1 - int(p.y));
    };
    eng::Color under = face(target), dark = face(other);
    EXPECT_GT(under.r + under.g + under.b, 2 * (dark.r + dark.g + dark.b)) << "hole not clear";
    // The two misses come first, one on the other button and one on bare mask, so the single count
    // further down can only be from the tap in the hole.
    Tap(out);
    Tap({5, 5});
    EXPECT_EQ(otherTaps, 0);
    EXPECT_EQ(targetTaps, 0);
    Tap(in);
    EXPECT_EQ(targetTaps, 1);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(GuideWindowTest, PanelStepsEndOnAMaskTapAndPlaceThePanel) {
    GuideControl& guide = GuideControl::I();
    struct Case {
        GuideTargetType type;
        eng::Vec2 panel;
    } cases[] = {{GuideTargetType::ItemBtn, {0, 1200}}, {GuideTargetType::Garbage, {0, 255}}};
    // Both cases run in the same window and on the same guide control, so the end of the loop puts
    // back what the case changed.
    for (const Case& c : cases) {
        Show(c.type);
        auto w = Window();
        ASSERT_TRUE(w->texBg->object().activeSelf());
        EXPECT_EQ(w->texBg->object().get<eng::RectTransform>()->anchoredPosition(), c.panel);
        // The hand must not catch taps on a panel step, or a tap on it would not get to the mask,
        // which is what ends the step.
        EXPECT_FALSE(w->Finger->object().get<eng::Image>()->raycastTarget);
        guide.isInGuiding = true;
        guide.guideTargetParam = 0;
        int step = guide.guideStep = 7;  // past the table: the guide ends on the next check
        Tap({5, 5});
        // Step 7 becomes 8, and since no step follows, guiding stops as well.
        EXPECT_EQ(guide.guideStep, step + 1);
        EXPECT_FALSE(guide.isInGuiding);
        // The step and the over mark are both reset, so that the next case starts as a guide that
        // is still running.
        guide.guideStep = 0;
        guide.SetGuideIsOver(false);
        run.Frames(3);
    }
    // A box step shows no panel and lets the hands' button take taps.
    Show(GuideTargetType::Box);
    EXPECT_FALSE(Window()->texBg->object().activeSelf());
    EXPECT_TRUE(Window()->Finger->object().get<eng::Image>()->raycastTarget);
}

TEST_F(GuideWindowTest, HandsPulseAndFollowTheLastPlacement) {
    ForceGuideCtrl& ctrl = ForceGuideCtrl::I();
    GuideControl::I().curGuideTargetT = GuideTargetType::Box;
    // Placements asked for while the window still loads are applied at creation.
    ctrl.ShowGuiRectView(&TargetRect(), nullptr, 100, 100, 30, 0.5f, 0, 0);
    // This form places both hands, each with its own position and rotation; the form with a single
    // pair further down places one.
    ctrl.SetHandRectPos({{-600, 68}, {-140, 82}}, {{0, 0, 76}, {0, 180, 76}});
    ctrl.SetGuideTexShow("text", {148, 580});
    ASSERT_GT(run.RunUntil([&] { return Window() && Window()->isInstance; }, 200), 0);
    auto w = Window();
    // The second hand is shown and hidden by its alpha: 1 after a placement of two hands, 0 after
    // a placement of one.
    EXPECT_EQ(w->secondHandImage->color().a, 1);
    EXPECT_EQ(w->handImage->object().get<eng::RectTransform>()->anchoredPosition(),
              (eng::Vec2{-600, 68}));
    EXPECT_TRUE(w->texContent->object().activeSelf());
    EXPECT_EQ(w->texContentShow->text(), "text");
    // The pulse: 1 to 0.8 in 0.4 s and back, both hands while both show.
    run.Frames(12);
    // At 60 frames a second, 12 frames are 0.2 s, about half of the way down, so the scale is
    // somewhere between the two ends.
    float s = w->handImage->object().transform().localScale().x;
    EXPECT_LT(s, 1);
    EXPECT_GE(s, 0.8f);
    EXPECT_FLOAT_EQ(w->secondHandImage->object().transform().localScale().x, s);
    run.Frames(60);
    // A second later the pulse must still turn at 0.8; the 1e-4 allows for float rounding.
    EXPECT_GE(w->handImage->object().transform().localScale().x, 0.8f - 1e-4f);
    // One hand hides the second, which then stays still.
    ctrl.SetHandRectPos(eng::Vec2{50, -80}, eng::Vec3{});
    // Started again after the change, the pulse takes in only the hand that shows. The second hand
    // must be back at exactly 1, not stuck at the scale where the old pulse left it.
    w->PlayHandScaleAnim();
    run.Frames(12);
    EXPECT_EQ(w->secondHandImage->color().a, 0);
    EXPECT_LT(w->handImage->object().transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(w->secondHandImage->object().transform().localScale().x, 1);
    // Restarts of the pulse may have logged this line already, so only the difference is checked.
    // Killing an empty handle adds a line too.
    int before = run.Count("杀死了手指引导的Tween");
    eng::TweenHandle none;
    w->KillTween(none, false);
    EXPECT_EQ(run.Count("杀死了手指引导的Tween"), before + 1);
}

TEST_F(GuideWindowTest, GuideAnimationsByIndexAndLateOnesGoBack) {
    // Indexes 1 and 5 bring an animation, 0 and 6 lie just outside them and bring none. As 0 comes
    // right after 5, it also shows that the old animation is taken off.
    struct Case {
        int index;
        const char* name;
    } cases[] = {{1, "tesk_effect_PZcshb"}, {5, "tesk_effect_PZps"}, {0, ""}, {6, ""}};
    for (const Case& c : cases) {
        Show(GuideTargetType::Box, c.index);
        run.Frames(10);
        auto w = Window();
        eng::Object* anim = w->animObject.get();
        if (*c.name) {
            ASSERT_NE(anim, nullptr) << c.index;
            EXPECT_NE(anim->name().find(c.name), std::string::npos);
            EXPECT_EQ(anim->parent(), &w->objAnim->object());
        } else {
            EXPECT_EQ(anim, nullptr) << c.index;
        }
    }
    // One asked for, then the step changes before it arrives: it goes back to the pool.
    Show(GuideTargetType::Box, 2);
    auto w = Window();
    w->UpdateForceGuideData(ForceGuideCtrl::I().guideData);  // same step again, index 2
    run.Frames(10);
    ASSERT_NE(w->animObject.get(), nullptr);
    int attached = 0;
    // Children are counted by their active flag, because an animation given back may still hang
    // here switched off. Two were asked for, one may show.
    for (std::size_t i = 0; i < w->objAnim->object().childCount(); ++i)
        attached += w->objAnim->object().child(i)->activeSelf();
    EXPECT_EQ(attached, 1);
    // The window closes with an animation still attached, so the check for problems below covers
    // its release too.
    ForceGuideCtrl::I().CloseForceGuideUI();
    run.Frames(10);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
