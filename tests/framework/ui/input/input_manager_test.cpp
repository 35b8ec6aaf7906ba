// The input manager on scripted touches, fingers and keys: the order of its callbacks, the click
// distance, pinch scale and the multi-touch lists.
#include "framework/ui/input/input_manager.h"
#include "../ui_fixture.h"
#include "framework/ui/input/register.h"

namespace gf::test {
namespace {

class InputManagerTest : public UITest {
protected:
    InputManagerTest() {
        RegisterUIInputComponents(player->components());
        auto touch = [this](const char* name) {
            return InputManager::OnTouchHandle([this, name](float x, float y) {
                log.push_back(std::string(name) + " " + std::to_string(static_cast<int>(x)) + "," +
                              std::to_string(static_cast<int>(y)));
            });
        };
        InputManager::AddTouchBeginListener(touch("begin"));
        InputManager::AddTouchMoveListener(touch("move"));
        InputManager::AddTouchEndListener(touch("end"));
        InputManager::AddClickListener(touch("click"));
        InputManager::AddMulTouchEndListener([this] { log.push_back("mulEnd"); });
        auto mul = [this](const char* name) {
            return InputManager::OnMulTouchHandle(
                [this, name](int count, std::shared_ptr<std::vector<MulTouchData>> touches) {
                    std::string ids;
                    for (auto& t : *touches) ids += std::to_string(t.id);
                    log.push_back(std::string(name) + " " + std::to_string(count) + " [" + ids +
                                  "]");
                });
        };
        InputManager::AddMulTouchMoveListener(mul("mulMove"));
        InputManager::AddMulTouchHoldListener(mul("mulHold"));
        InputManager::AddScaleListener([this](float d) { scales.push_back(d); });
    }
    eng::InputScript& Script() { return eng::input()->script(); }
    std::vector<std::string> log;
    std::vector<float> scales;
};

TEST_F(InputManagerTest, ClicksNeedLessThanMoveStepBetweenPressAndRelease) {
    struct Case {
        float moved;
        bool click;
    };
    for (Case c : {Case{49, true}, Case{50, false}}) {
        log.clear();
        Script()
            .press({100, 100})
            .wait(1)
            .move({100 + c.moved, 100})
            .wait(1)
            .release({100 + c.moved, 100});
        Frames(5);
        std::string at = std::to_string(100 + static_cast<int>(c.moved)) + ",100";
        std::vector<std::string> want{"begin 100,100", "move " + at, "end " + at};
        if (c.click) want.push_back("click " + at);
        want.push_back("mulEnd");  // the frame after, with no touch
        EXPECT_EQ(log, want) << c.moved;
    }
}

TEST_F(InputManagerTest, PinchScaleIsTheChangeOfFingerDistanceOverFifty) {
    Script().fingerDown(1, {100, 400}).fingerDown(2, {400, 400}).wait(1).fingerMove(2, {450, 400});
    Frames(3);  // down, moved, held
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_NEAR(scales[0], 1.0f, 1e-3f);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "mulHold 2 [01]");  // the frame they went down: none moved
    EXPECT_EQ(log[1], "mulMove 2 [01]");
    EXPECT_EQ(log.back(), "mulHold 2 [01]");
    EXPECT_EQ(InputManager::Instance().MulTouchLen(), 2);
}

TEST_F(InputManagerTest, OneOfThreeFingersLiftingLeavesTwoWithTheirIndexes) {
    Script().fingerDown(1, {100, 400}).fingerDown(2, {200, 400}).fingerDown(3, {300, 400});
    Frames(2);
    log.clear();
    Script().fingerUp(1, {100, 400});
    Frames(1);
    EXPECT_EQ(InputManager::Instance().MulTouchLen(), 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "mulHold 2 [12]");
    // Two lifting together: the frame after has no touch and ends the multi-touch.
    log.clear();
    Script().fingerUp(2, {200, 400}).fingerUp(3, {300, 400});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"mulEnd"}));
}

TEST_F(InputManagerTest, KeyReportsKeepHeldKeysInPressOrder) {
    std::vector<std::string> keys;
    InputManager::AddKeyDownListener(
        [&](int k) { keys.push_back("down " + std::string(1, char(k))); });
    InputManager::AddKeyUpListener([&](int k) { keys.push_back("up " + std::string(1, char(k))); });
    InputManager::AddKeyHoldListener([&](const std::vector<int>& held) {
        std::string s = "hold ";
        for (int k : held) s += char(k);
        keys.push_back(s);
    });
    auto& im = InputManager::Instance();
    im.OnKeyEvent('a', true);
    im.OnKeyEvent('b', true);
    im.OnKeyEvent('b', true);  // a repeat of a held key: only the hold list
    im.OnKeyEvent('a', false);
    EXPECT_EQ(keys, (std::vector<std::string>{"down a", "hold a", "down b", "hold ab", "hold ab",
                                              "up a", "hold b"}));
    // The real path: Escape, the phone's back key, down one frame and up the next.
    keys.clear();
    im.OnKeyEvent('b', false);
    Script().key(eng::key::Escape, 1);
    Frames(3);
    EXPECT_EQ(keys, (std::vector<std::string>{"up b", "down \x1b", "hold \x1b", "up \x1b"}));
}

TEST_F(InputManagerTest, AfterShutdownNothingFiresAndThePointerIsStillFollowed) {
    InputManager::Instance().Shutdown();
    Script().tap({300, 500});
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(InputManager::Instance().MouseX(), 300);
    EXPECT_EQ(InputManager::Instance().MouseY(), 500);
    // The module registry's shutdown does the same.
    int begins = 0;
    InputManager::AddTouchBeginListener([&](float, float) { ++begins; });
    GameFrameEntry::Shutdown();
    Script().tap({300, 500});
    Frames(3);
    EXPECT_EQ(begins, 0);
}

TEST_F(InputManagerTest, RemovingTakesOutTheLastEqualHandler) {
    int n = 0;
    InputManager::OnTouchHandle h = [&](float, float) { ++n; };
    InputManager::AddClickListener(h);
    InputManager::AddClickListener(h);
    InputManager::RemoveClickListener(h);
    Script().tap({300, 500});
    Frames(3);
    EXPECT_EQ(n, 1);
}

TEST_F(InputManagerTest, OverUIAnswersTrueWithoutAnEventSystem) {
    auto o = eng::Object::create("Panel", canvas.get());
    o->add<eng::RectTransform>().setSizeDelta({200, 200});
    o->add<eng::Image>();
    Frames(2);
    auto& over = ClickIsOverUI::Instance();
    EXPECT_TRUE(over.IsPointerOverUIObject({270, 480}));
    EXPECT_FALSE(over.IsPointerOverUIObject({10, 10}));
    EXPECT_TRUE(over.IsPointerOverUIObject(canvas->get<eng::Canvas>(), {270, 480}));
    eng::destroy(eng::world().find("EventSystem"));
    Frames(1);
    EXPECT_TRUE(over.IsPointerOverUIObject({10, 10}));
}

}  // namespace
}  // namespace gf::test
