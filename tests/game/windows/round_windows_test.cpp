// The round's windows in the shipped game: the order popup's rewards, the last order's
// continue button, the ways on from the day summary, the decline button's fade and two taps,
// and the start menu's position button.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/media/lang/lang_module.h"
#include "game/play/board/box_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

// Plays the game to the start menu and drives the order popup, the day summary, the box offer and
// the menu by taps and direct calls, checking both what the widgets show and what the controls
// behind them hold. The RoundWindows tests begin with a level already started, while the StartMenu
// tests build their own run and stay on the menu. Windows appear over several frames, so a test
// asks for one, plays frames until it is bound, and then reads its fields. The controls are shared
// instances, so later steps see what earlier ones left. TextOf gives an empty string for a null
// object or one without text.
std::string TextOf(eng::Object* o) {
    auto* t = o ? o->get<eng::Text>() : nullptr;
    return t ? t->text() : std::string();
}

class RoundWindows : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a
    // started, settled level.
    void SetUp() override {
        run = std::make_unique<GameRun>(dir.path);
        player = std::make_unique<ScriptedPlayer>(*run);
        ASSERT_GT(run->RunToStartMenu(), 0);
        run->StartMenu()->OnStartClick();
        ASSERT_TRUE(player->Settle()) << player->Why();
    }
    // Looks before each frame, so a window that is already open costs no frame. The result is null
    // once the frames are used up, which callers must check before using it.
    template <class W>
    std::shared_ptr<W> WaitFor(int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (auto w = OpenBound<W>()) return w;
            player->Frame();
        }
        return nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->Frame();
    }
    // Members are destroyed in reverse order: the player, which was built on the run, goes first,
    // then the run, and the folder last. Keep this order when adding members.
    TempDir dir{"round-windows"};
    std::unique_ptr<GameRun> run;
    std::unique_ptr<ScriptedPlayer> player;
};

TEST_F(RoundWindows, OrderPopupPaysTheOrderRowAndAVideoTheRest) {
    auto* row = gf::ConfigMgr::Instance().dicOrders.Find(1);
    ASSERT_NE(row, nullptr);
    // The table row is changed in place before the order is completed, so the rewards are known
    // numbers whatever the shipped table holds.
    row->oneFoodReward = 3;
    row->moreFoodReward = 8;
    LevelControl& level = LevelControl::I();
    int stock = level.WaitCardNum();
    level.ComOneOrder_GM();
    // Checked before waiting for the popup: the 3 cards are paid on completing the order, not by a
    // button in the window.
    EXPECT_EQ(level.WaitCardNum(), stock + 3) << "the normal reward comes with the order";
    auto popup = WaitFor<finishOrderUI>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->normalRewardNum, 3);
    EXPECT_EQ(popup->videoRewardNum, 8);
    EXPECT_NE(TextOf(popup->normalGetFoodText).find('3'), std::string::npos);
    EXPECT_NE(TextOf(popup->vedioGetFoodText).find('8'), std::string::npos);
    EXPECT_TRUE(popup->showGetFoodBtn->activeSelf());
    EXPECT_FALSE(popup->btnContinue->object().activeSelf());
    EXPECT_FALSE(popup->isLatest);
    popup->OnVideoResult(false);
    EXPECT_EQ(level.WaitCardNum(), stock + 3) << "a failed video pays nothing more";
    popup->OnVideoResult(true);
    // The video reward is a total, not an extra: 3 of the 8 were already paid, so success adds 5
    // and the stock ends at +8, not +11.
    EXPECT_EQ(level.WaitCardNum(), stock + 8);
    EXPECT_TRUE(level.isInGaming) << "the next order began";
    EXPECT_EQ(level.CurOrderIndex(), 2);
    Frames(5);
    EXPECT_FALSE(AnyWindowOpen("finishOrderUI"));
}

TEST_F(RoundWindows, TheLastOrderOffersOnlyTheDaySummary) {
    LevelControl& level = LevelControl::I();
    // Jumping to the last index makes the next completion the last one. The orders before it were
    // never served, which is why the summary below lists a single row.
    level.SetCurOrderIndex(level.TotalOrderNum());
    level.ComOneOrder_GM();
    auto popup = WaitFor<finishOrderUI>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isLatest);
    EXPECT_FALSE(popup->showGetFoodBtn->activeSelf());
    ASSERT_TRUE(Tap(popup->btnContinue));
    auto summary = WaitFor<PizaFinishTodayOrderUI>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->listProvider.GetListCount(), 1);
    EXPECT_FALSE(summary->plan.empty() && summary->listProvider.GetListCount() > 1);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(RoundWindows, TheDaySummaryLeadsToTheBrandTheBoxOfferOrTheStartMenu) {
    IllustrateControl& collection = IllustrateControl::I();
    // The first tea in the table will do; the cases need a valid id, not a particular tea.
    int tea = gf::ConfigMgr::Instance().dicMilkTea.begin()->first;
    // The order of the cases matters, because nothing is put back between them: the second uses up
    // the brands and the third also unlocks the box. The first has both a brand and a locked box,
    // and so shows that the brand goes first.
    struct Case {
        bool brand, lockedBox;
        const char* opens;
    } cases[] = {{true, true, "collectionUI"},
                 {false, true, "RewardRjectCertainUI"},
                 {false, false, "orignalStartUI"}};
    for (const Case& c : cases) {
        if (!c.brand) {
            collection.lockedBrandIds.clear();  // every brand collected
        }
        if (!c.lockedBox && BoxControl::I().CheckPassLevelUnlockBox())
            BoxControl::I().UnlockPassLevelUnlockBox();
        // Confirms the setup before the window is judged: true here means that the box is still
        // locked.
        ASSERT_EQ(BoxControl::I().CheckPassLevelUnlockBox(), c.lockedBox);
        collection.OnComOneOrder(tea, true);
        ASSERT_EQ(bool(collection.curBrandsConfig()), c.brand);
        ASSERT_TRUE(WaitFor<finishOrderUI>());
        // The order popup is closed by name instead of by its button, so the summary opened next
        // comes from this test alone.
        CloseWindow("finishOrderUI");
        Frames(3);
        OpenWindow("PizaFinishTodayOrderUI");
        auto summary = WaitFor<PizaFinishTodayOrderUI>();
        ASSERT_TRUE(summary) << c.opens;
        ASSERT_TRUE(Tap(summary->btnClose));
        Frames(10);
        EXPECT_TRUE(AnyWindowOpen(c.opens)) << c.opens;
        EXPECT_FALSE(AnyWindowOpen("PizaFinishTodayOrderUI"));
        // Takes away the window this case led to, so that it does not lie over the next case.
        CloseWindow(c.opens);
        Frames(3);
    }
}

TEST_F(RoundWindows, DecliningTheBoxTakesTwoTapsAfterTheFade) {
    // Set before the window opens, so that the fade runs with a known length of two seconds.
    gf::ConfigMgr::Instance().settingConfig->rewardRemindUI_rejectShowTime = 2.0;
    double opened = run->player->realtime();
    OpenWindow("RewardRjectCertainUI");
    auto offer = WaitFor<RewardRjectCertainUI>();
    ASSERT_TRUE(offer && offer->rejectGroup);
    // Times are counted from the moment before opening, not from the previous call. Short frames
    // of 0.05 seconds keep the stop close to the time asked for; a long frame could jump past the
    // stretch where the button is still too faint.
    auto until = [&](double seconds) {
        while (run->player->realtime() - opened < seconds) {
            run->player->setNextFrameTime(0.05);
            player->Frame();
        }
    };
    // The fade starts when the window is made, after the opening's first frames.
    until(1.75);
    // An even fade of two seconds stands at 0.875 at most here, under the 0.9 limit. The tap's own
    // result is left unchecked, as only the flag matters.
    Tap(offer->reject);
    EXPECT_FALSE(offer->rejectedOnce) << "below 0.9 opacity";
    until(2.5);
    EXPECT_EQ(offer->rejectGroup->alpha, 1.0f) << "the fade ends on its end value";
    // The first tap that counts sets the flag and leaves the window open; the second closes it and
    // brings the start menu.
    Tap(offer->reject);
    EXPECT_TRUE(offer->rejectedOnce);
    EXPECT_TRUE(AnyWindowOpen("RewardRjectCertainUI"));
    Tap(offer->reject);
    Frames(5);
    EXPECT_FALSE(AnyWindowOpen("RewardRjectCertainUI"));
    EXPECT_TRUE(AnyWindowOpen("orignalStartUI"));
    EXPECT_TRUE(BoxControl::I().CheckPassLevelUnlockBox()) << "the box stays locked";
}

TEST(StartMenu, PositionButtonFlipsAtForty) {
    TempDir dir("start-position");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu && menu->dynamicList);
    run.Frames(2);
    auto* content = menu->dynamicList->object().get<eng::RectTransform>();
    auto label = [&] { return menu->posText->get<eng::Text>()->text(); };
    EXPECT_EQ(menu->positionBtnState, orignalStartUI::PositionBtnState::locatePos);
    std::string locate = label();
    // The limit itself still belongs to locatePos: 40 stays and 41 flips. The last step returns to
    // 40 to show that the button changes back too.
    struct Step {
        float y;
        orignalStartUI::PositionBtnState state;
    } steps[] = {{40, orignalStartUI::PositionBtnState::locatePos},
                 {41, orignalStartUI::PositionBtnState::backToTop},
                 {300, orignalStartUI::PositionBtnState::backToTop},
                 {40, orignalStartUI::PositionBtnState::locatePos}};
    for (const Step& s : steps) {
        // Scrolling left over from before would move the content off the position set next.
        // OnUpdate is then called directly, so no frame passes between placing the list and
        // reading the state.
        menu->listScroll->stopMovement();
        content->setAnchoredPosition({content->anchoredPosition().x, s.y});
        menu->OnUpdate();
        EXPECT_EQ(menu->positionBtnState, s.state) << s.y;
        // Compares with the caption read at the start instead of fixed words, so the check does
        // not depend on the language.
        EXPECT_EQ(label() == locate, s.state == orignalStartUI::PositionBtnState::locatePos);
    }
    EXPECT_EQ(menu->listProvider.GetListCount(), 34);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// The buttons' captions come from the language table and change with the chosen language.
TEST(StartMenu, FixedLabelsFollowTheLanguage) {
    TempDir dir("start-labels");
    GameRun run(dir.path, true);
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.Frames(2);
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu && menu->StartGameBtn && menu->setBtn && menu->IllustratedBtn);
    // A button without a Label child gives an empty string here and so fails the comparison.
    auto label = [](eng::Button* b) { return TextOf(b->object().findChild("Label")); };
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    // The last row goes back to English, which proves that a caption can be replaced more than
    // once and leaves the menu in the language the picture is named for.
    struct Case {
        gf::ELangType lang;
        const char *start, *setting, *collection;
    } cases[] = {{gf::ELangType::EN, "Open shop", "Settings", "Collection"},
                 {gf::ELangType::ZH_CN, "开始营业", "设置", "图鉴"},
                 {gf::ELangType::ZH_TW, "開始營業", "設定", "圖鑑"},
                 {gf::ELangType::EN, "Open shop", "Settings", "Collection"}};
    // The test phone speaks English: the first row is the captions the menu opened with.
    ASSERT_EQ(lang.LangType(), gf::ELangType::EN);
    for (const Case& c : cases) {
        // No frame is played before the captions are read, so they must change within this call.
        lang.SetLangType(c.lang);
        EXPECT_EQ(lang.LangType(), c.lang);
        EXPECT_EQ(label(menu->StartGameBtn), c.start) << int(c.lang);
        EXPECT_EQ(label(menu->setBtn), c.setting) << int(c.lang);
        EXPECT_EQ(label(menu->IllustratedBtn), c.collection) << int(c.lang);
    }
    run.Frames(1);
    run.Shot("start_menu_en.png");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(StartMenu, RowsSkipUnchangedPartsAndHideARankWithoutArea) {
    TempDir dir("start-rows");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.Frames(3);
    auto menu = run.StartMenu();
    std::vector<gf::DynamicBaseItem*> views;
    menu->listProvider.GetVisibleItems(views);
    ASSERT_FALSE(views.empty());
    // The cast is unchecked: it relies on this list making its rows as DyProvinceItem.
    auto* row = static_cast<MainMenu::DyProvinceItem*>(views.front());
    // For ranks 1 and 9 rankShow reads 33 and not the rank; from 10 up it follows the rank. The
    // other label, rank, shows the number in each case.
    struct Case {
        int rank;
        const char* shown;
    } ranks[] = {{1, "33"}, {9, "33"}, {10, "10"}, {34, "34"}};
    for (const Case& c : ranks) {
        row->setItemData(c.rank, row->provider->GetData(0).brandInfo, row->lastName, 5);
        EXPECT_EQ(row->rankShow->text(), c.shown) << c.rank;
        EXPECT_EQ(row->rank->text(), std::to_string(c.rank));
    }
    eng::RawImage* logo = row->brandsLogo->rawImages.front().get();
    ASSERT_NE(logo, nullptr);
    // A marker rectangle: if the logos are written again, it is gone. The next call passes new
    // cells under the old name, and the marker must survive because the name decides whether logos
    // are redrawn.
    logo->uvRect = {9, 9, 9, 9};
    std::vector<int> cells(7, 3);
    row->setItemData(2, cells, row->lastName, 5);
    EXPECT_EQ(logo->uvRect, (eng::Rect{9, 9, 9, 9})) << "same name: logos untouched";
    row->setItemData(2, cells, "Elsewhere", 5);
    EXPECT_EQ(logo->uvRect, LevelControl::GetBrandShowUVRect(3, false));
    // Only the count changes here, and its label must be placed anew from the width of its text: a
    // text 60 wide gives (60 + 2 + 36) * 0.5 = 49.
    row->setItemData(2, cells, "Elsewhere", 1234);
    auto* count = row->provinceDescript->object().get<eng::RectTransform>();
    EXPECT_FLOAT_EQ(count->anchoredPosition().x,
                    (row->provinceDescript->preferredWidth() + 2 + 36) * 0.5f);
    // A row whose rank has no area hides itself with a warning.
    menu->listProvider.GetData(0).rank = 99;
    // Called directly, so the row reads the entry changed just above without waiting for the list
    // to refresh.
    row->OnRenderer(0);
    EXPECT_FALSE(row->gameObject->activeSelf());
    EXPECT_EQ(run.Count("排名99没有对应的地区"), 1);
}

}  // namespace
}  // namespace game::test
