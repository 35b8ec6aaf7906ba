// Red dots in the running game: the first badge makes the red-dot module, which then gets the
// life cycle of the modules the start-up made (initialised, its triggers found), so the badge
// shows what its trigger says, in this run and in the next.
#include "startup_fixture.h"

#include "framework/kernel/reddot/red_dot_item_base.h"
#include "framework/kernel/reddot/red_dot_module.h"
#include "framework/kernel/startup/game_leave.h"

namespace gf::test {

namespace {

bool newRewards = true;

class NewRewardDot : public RedDotTriggerBase {
public:
    bool ShowRedDot(const RedDotArgsBase*) override { return newRewards; }
};
GF_RED_DOT_TRIGGER(NewRewardDot, "proj_tesk", 41);

class RewardBadge : public RedDotItemBase {
    ENG_COMPONENT(RewardBadge)
public:
    std::vector<bool> shown;

protected:
    void SaveRedDotTyoes() override { redDotTypes = {41}; }
    void RefreshRedDot(bool show) override { shown.push_back(show); }
};

}  // namespace

TEST_F(StartupTest, ABadgeInTheRunningGameMakesAWorkingRedDotModule) {
    Launch();
    player->runFrames(3);
    startGame("proj_tesk");
    ASSERT_GT(RunToGame(), 0);
    ASSERT_EQ(GameFrameEntry::HaveModule<RedDotModule>(), nullptr) << "made only on demand";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        newRewards = true;
        auto badge = eng::Object::create("RewardDot");
        RewardBadge& dot = badge->add<RewardBadge>();
        player->frame();
        EXPECT_EQ(dot.shown, (std::vector<bool>{true})) << "the trigger was found at start";
        auto* module = GameFrameEntry::HaveModule<RedDotModule>();
        ASSERT_NE(module, nullptr);
        EXPECT_TRUE(module->IsInit);
        EXPECT_EQ(module->ItemCount(41), 1u);
        newRewards = false;
        module->NotifyAll(41, nullptr);
        EXPECT_EQ(dot.shown, (std::vector<bool>{true, false}));
        eng::destroy(badge.get());
        player->frame();
        EXPECT_EQ(module->ItemCount(41), 0u);
        if (run == 2) break;
        // Leave and start again: the next run's first badge makes a fresh module.
        GameLeave::StartGame("proj_tesk", "");
        player->runFrames(40);
        ASSERT_GT(RunToGame(), 0);
        EXPECT_EQ(GameFrameEntry::HaveModule<RedDotModule>(), nullptr);
    }
    EXPECT_EQ(CountLogged("初始化RedDotModule完成"), 2);
    EXPECT_FALSE(Logged("RedDotModule模块没有初始化"));
}

}  // namespace gf::test
