// What the shipped start links across the layers: the level's sound-object pruner running on
// the loaded level scene, the account manager's anti-addiction notice, and the click sound of
// buy buttons.
#include <gtest/gtest.h>

#include "engine/text/text.h"
#include "engine/ui/controls.h"
#include "framework/kernel/antiaddiction/anti_addiction.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/lang/lang_module.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/play/sound/audio_special_deal.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/services/iap/iap_button.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

// Two sound nodes are planted side by side, alike but for the number in their names. The pruner
// has to remove the one whose number the sound control does not know and leave the other, which
// shows that it looks ids up in the control instead of clearing the whole parent.
TEST(ServiceLinks, TheLevelScenesPrunerRunsWithTheGamesSoundControl) {
    TempDir dir("pruner");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    const auto& controls = gf::GameFrameEntry::GetModule<gf::MineGameLogicModule>().Controls();
    // This has to stop the test on a mismatch, because the vector's index operator below does not
    // check its range.
    ASSERT_EQ(controls.size(), 13u);
    EXPECT_EQ(controls[11], static_cast<gf::IControl*>(&AudioControl::I()));

    eng::Object* holder = run.player->world().find("Board/AudioPruner");
    ASSERT_NE(holder, nullptr);
    auto* pruner = holder->get<AudioSpecialDeal>();
    ASSERT_NE(pruner, nullptr);
    EXPECT_TRUE(pruner->enabled() && holder->activeInHierarchy());
    EXPECT_NE(pruner->PruneTimerId(), -1) << "ticking";
    ASSERT_GT(run.RunUntil([&] { return pruner->HasAudioRoot(); }, 120), 0);

    // A sound object the control does not list goes within a tick; a listed one stays.
    eng::Object* root = gf::AudioManager::Instance().AudioRoot();
    ASSERT_NE(root, nullptr);
    eng::Ref<eng::Object> node;  // the menu plays nothing yet: a node of our own
    if (root->childCount() == 0) node = eng::Object::create("parallel_1", root);
    // A first child exists on both paths: either the root had one already or the node above was
    // just made under it.
    eng::Object* sounds = root->child(0);
    // The id returned here becomes part of a node name below, so an id of 7 would give "once_7".
    const int listed = AudioControl::I().PlayAudio(AudioDefine::click);
    ASSERT_GT(listed, 0);
    auto stale = eng::Object::create("once_987654", sounds);
    auto kept = eng::Object::create("once_" + std::to_string(listed), sounds);
    // The handle tests false once its object has been destroyed, and the lambda captures it by
    // reference so that it sees the change.
    ASSERT_GT(run.RunUntil([&] { return !stale; }, 120), 0);
    // This is checked only after the stale node has gone. By then a prune has run over the same
    // parent, whereas an earlier check would pass before the pruner had done anything.
    EXPECT_TRUE(kept) << "listed by the sound control";
    EXPECT_NE(pruner->PruneTimerId(), -1) << "still ticking";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// A device of a simplified-Chinese region with the game in simplified Chinese.
class ChineseDeviceRun : public ::testing::Test {
protected:
    // The notice's state is static and outlasts a test, so it is reset on both sides. The members
    // are built before this body runs, so the game run already exists here, and it still exists
    // when the destructor's body resets again.
    ChineseDeviceRun() { gf::AntiAddiction::ResetRun(); }
    ~ChineseDeviceRun() override {
        gf::AntiAddiction::ResetRun();
        gf::LangModule::IsChinaPhone = true;
    }
    // The folder is declared before the run because the run is built from its path. Destruction
    // goes in reverse, so the run ends while the folder object is still there.
    TempDir dir{"anti-addiction"};
    GameRun run{dir.path, true};
};

TEST_F(ChineseDeviceRun, TheAccountManagerShowsTheNoticeFromItsTemplateOnceAndCloseHidesIt) {
    plat::Device::of(*run.player)
        ->patchProfile({{"values", {{"getSystemLanguage", 1}, {"getLocaleLanguageCode", 1}}}});
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto* user = sdk::AppUserManager::Instance();
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->AntiAddictionPrefab) << "made from the built-in template";
    ASSERT_TRUE(user->antiAddiction);
    eng::Object& notice = *user->AntiAddictionPrefab;
    EXPECT_EQ(notice.parent(), &user->object());
    EXPECT_FALSE(notice.activeSelf()) << "hidden until shown";

    user->ShowAntiAddiction(true, 0, "#FFE000", "");
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    ASSERT_NE(ui, nullptr);
    // Showing moves the same object from the account manager to the UI's message node; no copy is
    // made, so the reference taken above stays good for the later checks.
    EXPECT_EQ(notice.parent(), ui->_GetUINode("UIMessage"));
    EXPECT_TRUE(notice.activeSelf());
    auto* label = user->antiAddiction->AntiAddictionTxt->object().get<eng::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), gf::AntiAddiction::LongText) << "age level 0";
    run.Frames(60);
    run.Shot("anti_addiction_over_start_menu.png");

    user->ShowAntiAddiction(false, 40, "", "另一段文字");
    // The second call passes different arguments throughout, yet only the log line appears and the
    // label keeps its first text.
    EXPECT_EQ(run.Count("已经显示过防沉迷提示了"), 1);
    EXPECT_EQ(label->text(), gf::AntiAddiction::LongText);

    user->CloseAntiAddiction();
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_TRUE(gf::AntiAddiction::IsClosed());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(ChineseDeviceRun, OnAnotherRegionOrWithThePublicInformationPageNothingShows) {
    const struct {
        const char* name;
        int region, pageVersion;
        int skipped;  // logs of the skip by the account manager
    } rows[] = {{"region 0", 0, 0, 0}, {"page 2", 1, 2, 1}};
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto* user = sdk::AppUserManager::Instance();
    ASSERT_TRUE(user && user->AntiAddictionPrefab);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The run is shared by both rows and the first ends in a close, so the static state is
        // reset before the second. Otherwise a notice could stay hidden because of the earlier row
        // and not because of the profile under test.
        gf::AntiAddiction::ResetRun();
        gf::LangModule::IsChinaPhone = true;
        plat::Device::of(*run.player)
            ->patchProfile({{"values",
                             {{"getSystemLanguage", row.region},
                              {"getAppInfoPageVersion", row.pageVersion}}}});
        // The log keeps growing across rows, so only the difference counts. For "page 2" one new
        // line is expected, while "region 0" is turned down without this line.
        const int before = run.Count("显示防沉迷失败----启用公共信息页");
        user->ShowAntiAddiction(true, 0, "", "");
        EXPECT_FALSE(user->AntiAddictionPrefab->activeSelf());
        EXPECT_EQ(run.Count("显示防沉迷失败----启用公共信息页") - before, row.skipped);
        user->CloseAntiAddiction();
        EXPECT_FALSE(user->AntiAddictionPrefab->activeSelf());
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(ServiceLinks, ABuyButtonClickPlaysItsSoundThroughTheInterfaceSounds) {
    TempDir dir("buy-click");
    std::vector<int> started;  // outlives the run, whose end clears the listeners
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    ASSERT_TRUE(sdk::IAPButton::PlayClickSound);
    gf::MsgDispatcher::AddEventListener(
        "AudioPlayStart", gf::MsgDispatcher::EventHandler(
                              [&](const gf::Args& a) { started.push_back(*a.Get<int>(0)); }));
    // The start menu's music starts in the first frames: only the click's start is counted.
    run.Frames(60);
    started.clear();
    // The id is static and shared by the buy buttons, so it is set for this one click and put back
    // to 0 straight after. That can happen before the wait below because the click has read the id
    // by then.
    sdk::IAPButton::PublicAudioId = AudioDefine::click;
    auto button = eng::Object::create("Buy");
    button->add<eng::Button>();
    button->add<sdk::IAPButton>().OnBuyClick();
    sdk::IAPButton::PublicAudioId = 0;
    ASSERT_GT(run.RunUntil([&] { return !started.empty(); }, 60), 0);
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace game::test
