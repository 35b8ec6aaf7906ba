// Badges and their triggers: which trigger a type gets, what a badge shows at start and after
// a notice, and badges that go away.
#include "framework/kernel/reddot/red_dot_item_base.h"
#include "framework/kernel/reddot/red_dot_module.h"

#include "framework/kernel/core/app_setting.h"
#include "tests/framework/kernel/core/kernel_fixture.h"

namespace gf::test {
namespace {

// The answer LaterLevelDot gives. It is shared by the whole file, so a test that sets it puts it
// back to false.
bool newLevels = false;

// Registered first for type 1 and expected to lose to LaterLevelDot.
class FirstLevelDot : public RedDotTriggerBase {
public:
    bool ShowRedDot(const RedDotArgsBase*) override { return false; }
};
class LaterLevelDot : public RedDotTriggerBase {
public:
    bool ShowRedDot(const RedDotArgsBase*) override { return newLevels; }
};
// Answers true, so a badge of type 2 would light up if this trigger were taken despite belonging
// to another game.
class OtherGameDot : public RedDotTriggerBase {
public:
    bool ShowRedDot(const RedDotArgsBase*) override { return true; }
};
// The order of these lines matters: both of the first two claim type 1 for "redtest", and the
// later registration is kept. Type 2 is claimed for "othergame" alone.
GF_RED_DOT_TRIGGER(FirstLevelDot, "redtest", 1);
GF_RED_DOT_TRIGGER(LaterLevelDot, "redtest", 1);
GF_RED_DOT_TRIGGER(OtherGameDot, "othergame", 2);

// Keeps every refresh it is given, so the tests can tell a repeated state that was passed on from
// one that was held back.
class Badge : public RedDotItemBase {
    ENG_COMPONENT(Badge)
public:
    // Static because add<Badge>() takes no arguments: the types have to be in place before the
    // component is made and asks for them.
    static inline std::vector<int> nextTypes;
    std::vector<bool> shown;

protected:
    void SaveRedDotTyoes() override { redDotTypes = nextTypes; }
    void RefreshRedDot(bool show) override { shown.push_back(show); }
};

class RedDotTest : public KernelTest {
protected:
    // As in the running game: the modules have started, and the module is made on demand.
    RedDotTest() {
        // The name decides which triggers the module takes, so it is set before the module is
        // first fetched.
        AppSetting::SetMineGameName("redtest");
        GameFrameEntry::Start();
        GameFrameEntry::GetModule<RedDotModule>();
    }
    Badge& MakeBadge(std::vector<int> types) {
        Badge::nextTypes = std::move(types);
        auto o = eng::Object::create("Badge");
        return o->add<Badge>();
    }
    RedDotModule& Dots() { return GameFrameEntry::GetModule<RedDotModule>(); }
};

TEST_F(RedDotTest, TheLaterDuplicateWinsWithOneWarningAndAnotherGamesTriggerIsIgnored) {
    EXPECT_TRUE(Logged("初始化RedDotModule完成"));
    EXPECT_EQ(Dots().Priority(), 25);
    EXPECT_EQ(CountLogged("RedDotModule---注册红点触发器时，检测到有红点类型【1】有重复的触发器，"
                          "程序将使用最新的触发器"),
              1);
    EXPECT_NE(dynamic_cast<const LaterLevelDot*>(Dots().Trigger(1)), nullptr);
    EXPECT_EQ(Dots().Trigger(2), nullptr);
    EXPECT_TRUE(Logged(TypeName<OtherGameDot>())) << "every entry is named, taken or not";
}

TEST_F(RedDotTest, BadgesShowAtStartAndChangeOnlyWhenTheirStateChanges) {
    newLevels = false;
    Badge& none = MakeBadge({7});
    Badge& level = MakeBadge({1});
    // The first frame starts the badges, and each shows its initial state then.
    player->runFrames(1);
    EXPECT_EQ(none.shown, (std::vector<bool>{false})) << "no trigger: no badge";
    EXPECT_EQ(level.shown, (std::vector<bool>{false}));
    Dots().NotifyAll(1, nullptr);
    EXPECT_EQ(level.shown.size(), 1u) << "unchanged: not refreshed";
    newLevels = true;
    Dots().NotifyAll(1, nullptr);
    EXPECT_EQ(level.shown, (std::vector<bool>{false, true}));
    // The first argument is the state, the second forces the refresh. The badge already shows
    // true, so the unforced call adds nothing and the forced one adds a third entry.
    level.Refresh(true, false);
    EXPECT_EQ(level.shown.size(), 2u);
    level.Refresh(true, true);
    EXPECT_EQ(level.shown.size(), 3u);
    newLevels = false;
}

TEST_F(RedDotTest, ADestroyedBadgeOfTwoTypesLeavesBothLists) {
    Badge& both = MakeBadge({1, 2});
    Badge& other = MakeBadge({2});
    player->runFrames(1);
    EXPECT_EQ(Dots().ItemCount(1), 1u);
    EXPECT_EQ(Dots().ItemCount(2), 2u);
    // Destruction takes effect with the next frame. Until then the badge is still listed, and a
    // notice has to pass it over even though its trigger now says true; afterwards it must be gone
    // from the lists of both its types.
    eng::destroy(&both.object());
    newLevels = true;
    Dots().NotifyAll(1, nullptr);  // destroyed, not yet torn down: skipped
    EXPECT_EQ(both.shown.size(), 1u);
    player->runFrames(1);
    EXPECT_EQ(Dots().ItemCount(1), 0u);
    EXPECT_EQ(Dots().ItemCount(2), 1u);
    Dots().NotifyAll(2, nullptr);
    EXPECT_EQ(other.shown, (std::vector<bool>{false})) << "type 2 has no trigger here";
    newLevels = false;
}

}  // namespace
}  // namespace gf::test
