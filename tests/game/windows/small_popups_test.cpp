// The small windows in the shipped game, opened as their callers would: the notice's kinds
// and real-time close, the new title's pause hand-over and wear, the restart confirmation, the
// day-complete window's closing tap, the area choice.
#include <gtest/gtest.h>

#include "framework/kernel/core/game_frame_entry.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/illustrate_ui.h"
#include "game/windows/small_popups.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

// Opens each small window by name with the arguments its callers pass, then checks its looks, its
// buttons and what it changes in the pause state, the collection and the ranking. The fixture
// stops at the start menu; a test that needs a level starts it itself. WaitFor plays frames until
// a window is bound, while RunFor plays them by real time, which goes on during a pause. The pause
// is shared by the whole game, so tests that set it clear it again before they end.
class SmallPopups : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<GameRun>(dir.path, true);
        ASSERT_GT(run->RunToStartMenu(), 0);
    }
    // The probe keeps the window it finds, so the same pointer is returned; it stays null when 300
    // frames bring none.
    template <class W>
    std::shared_ptr<W> WaitFor() {
        std::shared_ptr<W> w;
        run->RunUntil([&] { return bool(w = OpenBound<W>()); }, 300);
        return w;
    }
    double Now() const { return run->player->realtime(); }
    void RunFor(double seconds) {
        double end = Now() + seconds;
        while (Now() < end) run->player->frame();
    }
    TempDir dir{"small-popups"};
    std::unique_ptr<GameRun> run;
};

TEST_F(SmallPopups, NoticeKindsAndTwoSecondsOfRealTimeEvenWhilePaused) {
    // The kind travels as std::any, so its type matters as well as its value: the normal tip goes
    // in as an int and the guide tip as a game::UIType. The 7 matches no named kind here and must
    // look like the normal tip.
    struct Case {
        std::any kind;
        bool bg, guideOver;
    } cases[] = {{int(noCardUI::UIType::NormalTip), true, false},
                 {game::UIType::GuideOverTip, false, true},
                 {7, true, false}};  // another kind: the template's looks
    for (const Case& c : cases) {
        gf::Args args;
        // Order matters: the kind goes first and the text second.
        args.Push(c.kind);
        args.Push(std::string("没有卡牌了"));
        OpenWindow("noCardUI", args);
        auto notice = WaitFor<noCardUI>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->bg->object().activeSelf(), c.bg);
        EXPECT_EQ(notice->imgGuideOver->activeSelf(), c.guideOver);
        EXPECT_EQ(notice->logoText->get<eng::Text>()->text(), "没有卡牌了");
        gf::GameFrameEntry::PauseGame(true, true);
        // 1.5 seconds stays under the limit and 1.5 + 1.2 = 2.7 passes it, with room for the
        // frames spent opening. The game is paused throughout, so a close counted in game time
        // would not come.
        RunFor(1.5);
        EXPECT_TRUE(AnyWindowOpen("noCardUI")) << "open before two seconds";
        RunFor(1.2);
        EXPECT_FALSE(AnyWindowOpen("noCardUI")) << "closed on real time";
        gf::GameFrameEntry::PauseGame(false, true);
        RunFor(0.5);
    }
    run->Frames(2);
    // The start menu's jump without an area goes through the same notice.
    RankControl::I().Data().playerSelectAreaID = -1;
    run->StartMenu()->OnPositionClick();
    ASSERT_TRUE(WaitFor<noCardUI>());
    run->Frames(20);
    run->Shot("notice.png");
    // The play-time report says so while the game stands paused; nothing else may warn.
    for (const auto& p : run->Problems())
        EXPECT_NE(p.find("计时器步长为0"), std::string::npos) << p;
}

TEST_F(SmallPopups, NewTitleHandsThePauseBackAndWearsTheTitle) {
    // The game must be paused before the window opens; otherwise there would be no pause to give
    // back when it closes.
    gf::GameFrameEntry::PauseGame(true, true);
    int before = IllustrateControl::I().curGetTitleSequence();
    OpenWindow("NewTitleUI", gf::Args::Of(std::string("奶茶学徒")));
    auto popup = WaitFor<NewTitleUI>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame()) << "un-paused while open";
    EXPECT_EQ(popup->titleText->get<eng::Text>()->text(), "奶茶学徒");
    // One tap does it all: the title sequence rises by one, the popup closes, the notice appears
    // and the pause returns.
    ASSERT_TRUE(Tap(popup->WearBtn));
    auto notice = WaitFor<noCardUI>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->logoText->get<eng::Text>()->text(), "佩戴成功");
    EXPECT_EQ(IllustrateControl::I().curGetTitleSequence(), before + 1);
    EXPECT_FALSE(AnyWindowOpen("NewTitleUI"));
    EXPECT_TRUE(gf::GameFrameEntry::IsPauseGame()) << "paused again once gone";
    gf::GameFrameEntry::PauseGame(false, true);
}

TEST_F(SmallPopups, RestartClosesTheAskingWindowGoOnOnlyItself) {
    run->StartMenu()->OnStartClick();
    run->Frames(5);
    // Two served orders give the restart something to clear, so the empty list at the end proves
    // that it ran.
    IllustrateControl::I().curOrderId() = {1001, 1002};
    // The collection stands in for the asking window.
    OpenWindow("IllustrateUI");
    ASSERT_TRUE(WaitFor<IllustrateUI>());
    // The argument names the asking window, which restart closes together with this one and goOn
    // leaves open.
    OpenWindow("RestarCertainUI", gf::Args::Of(std::string("IllustrateUI")));
    auto ask = WaitFor<RestarCertainUI>();
    ASSERT_TRUE(ask);
    ASSERT_TRUE(Tap(ask->goOn));
    run->Frames(3);
    EXPECT_FALSE(AnyWindowOpen("RestarCertainUI"));
    EXPECT_TRUE(AnyWindowOpen("IllustrateUI"));
    OpenWindow("RestarCertainUI", gf::Args::Of(std::string("IllustrateUI")));
    ask = WaitFor<RestarCertainUI>();
    ASSERT_TRUE(ask);
    ASSERT_TRUE(Tap(ask->reStart));
    run->Frames(3);
    EXPECT_FALSE(AnyWindowOpen("RestarCertainUI"));
    EXPECT_FALSE(AnyWindowOpen("IllustrateUI"));
    EXPECT_TRUE(IllustrateControl::I().curOrderId().empty());
    EXPECT_EQ(LevelControl::I().CurOrderIndex(), 1);
}

TEST_F(SmallPopups, DayCompleteClosesOnlyOnceItsLabelIsFullyShown) {
    IllustrateControl::I().curOrderId() = {1001, 1002, 1003};
    OpenWindow("finishTodayOrderUI");
    auto day = WaitFor<finishTodayOrderUI>();
    ASSERT_TRUE(day);
    // Clicked as soon as the window is bound, while the label's alpha is still below 1; the click
    // must be ignored, not remembered for later.
    day->OnCloseClick();
    EXPECT_TRUE(AnyWindowOpen("finishTodayOrderUI")) << "label still fading in";
    run->RunUntil([&] { return day->label->color().a == 1.0f; }, 300);
    // The wait above also ends when its 300 frames run out, so the alpha is checked again.
    ASSERT_EQ(day->label->color().a, 1.0f);
    run->Shot("day_complete.png");
    day->OnCloseClick();
    run->Frames(5);
    EXPECT_FALSE(AnyWindowOpen("finishTodayOrderUI"));
}

TEST_F(SmallPopups, AreaChoiceSelectsTheFirstCellAndForgetsItsCells) {
    OpenWindow("chooseProvinceUI");
    auto choice = WaitFor<chooseProvinceUI>();
    ASSERT_TRUE(choice);
    // Waits for the full count, because the checks below index into the cells and compare the
    // first one.
    run->RunUntil([&] { return choice->cells.size() == 34u; }, 300);
    ASSERT_EQ(choice->cells.size(), 34u);
    EXPECT_EQ(provinceNameItem::choosedItem, choice->cells.front().get());
    EXPECT_EQ(provinceNameItem::chosenAreaId, RankControl::I().GetAreaNameByRankIndex(1));
    // Choosing the same cell twice must keep it chosen, not switch it off, and must clear the mark
    // on the first cell.
    choice->cells[5]->chooseThisItem();
    choice->cells[5]->chooseThisItem();
    EXPECT_EQ(provinceNameItem::choosedItem, choice->cells[5].get());
    EXPECT_TRUE(choice->cells[5]->choosed->activeSelf());
    EXPECT_FALSE(choice->cells[0]->choosed->activeSelf());
    // Read before the tap, since the window and its cells are gone afterwards.
    int chosen = choice->cells[5]->AreaId();
    ASSERT_TRUE(Tap(choice->certainChoose));
    run->Frames(5);
    EXPECT_FALSE(AnyWindowOpen("chooseProvinceUI"));
    // The chosen cell is a static pointer, so it has to be cleared or it would outlive the
    // window's cells. The area id is a plain number and stays for whoever asks after closing.
    EXPECT_EQ(provinceNameItem::choosedItem, nullptr);
    EXPECT_EQ(provinceNameItem::chosenAreaId, chosen);
    OpenWindow("GameCollectionTestUI");
    auto test = WaitFor<GameCollectionTestUI>();
    ASSERT_TRUE(test && test->image && test->text && test->testItem);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

}  // namespace
}  // namespace game::test
