// One box filled twice in a row: a second run sent into a box whose first run is still flying
// in (or has just landed) joins it; neither run is lost, and the built cards match the saved
// lists once the board settles.
#include <gtest/gtest.h>

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box_data.h"
#include "game/play/board/box_manager.h"
#include "game/play/level/level_data.h"
#include "game/play/level/level_manager.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// A level in progress on the given boxes, saved as the game saves it; the next run goes on.
void SaveLevel(const std::filesystem::path& dir, const std::vector<std::string>& boxes) {
    GameRun run(dir);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto& pool = gf::DataManagerPool::Instance();
    auto* boxManager = pool.GetModel<BoxManager>();
    auto* levelManager = pool.GetModel<LevelManager>();
    ASSERT_TRUE(boxManager && levelManager);
    const std::int64_t serial = boxManager->data.settleSerial + 1;
    BoxData box;
    box.boxStateInfo = boxes;
    box.settleSerial = serial;
    LevelData level;
    level.isComLevel = false;
    level.waitCardNum = 20;
    level.curOrderIndex = 1;
    level.milkteaProInfo = {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"};
    level.isComFirstLevle = true;
    level.firstLevelFirstOder = 1;
    level.settleSerial = serial;
    boxManager->UpdateDataCallBack(box.ToJson());
    levelManager->UpdateDataCallBack(level.ToJson());
    pool.SaveData();
}

std::vector<int> Kinds(int box) {
    return BoxControl::I().boxInfos[std::size_t(box)].CardIDs();
}

// "1_a/b/c" to the kinds.
std::vector<int> Parse(const std::string& box) {
    std::vector<int> out;
    std::string rest = box.substr(2);
    std::size_t at = 0;
    while (at < rest.size()) {
        std::size_t next = rest.find('/', at);
        if (next == std::string::npos) next = rest.size();
        out.push_back(std::stoi(rest.substr(at, next - at)));
        at = next + 1;
    }
    return out;
}

std::string Stack(int bottom, int kind, int n) {
    std::string s = "1_" + std::to_string(bottom);
    for (int i = 0; i < n; ++i) s += "/" + std::to_string(kind);
    return s;
}

TEST(BoxRefill, TwoRunsIntoOneBoxInARowBothStay) {
    struct Case {
        const char* name;
        std::string first, second, target;  // boxes 0, 1 and 2; runs of kind 1 go to box 2
        int waitFrames;  // between the first run's landing tap and the second run's; -1: settled
    } cases[] = {
        {"while the first flies", "1_3/1/1", "1_4/1/1/1", "1_5/1", 0},
        {"a few frames on", "1_3/1/1", "1_4/1/1/1", "1_5/1", 3},
        {"after it landed", "1_3/1/1", "1_4/1/1/1", "1_5/1", -1},
        {"into an empty box", "1_3/1/1", "1_4/1/1/1", "1_", 0},
        {"to ten of a kind", Stack(3, 1, 5), Stack(4, 1, 4), "1_1", 0},
        {"past the box's room", "1_3/1/1/1", "1_4/1/1/1", Stack(5, 1, 13), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("box-refill");
        SaveLevel(dir.path,
                  {c.first, c.second, c.target, "1_6", "1_7", "1_8", "0_", "0_", "0_", "0_"});
        GameRun run(dir.path);
        ScriptedPlayer player(run);
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.StartMenu()->OnStartClick();
        std::shared_ptr<MainMenu::LevelTipsUI> tips;
        ASSERT_GT(run.RunUntil([&] {
            auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
            tips = ui ? ui->GetUI<MainMenu::LevelTipsUI>() : nullptr;
            return tips && tips->isInstance;
        }),
                  0);
        tips->OnGoOnClick();
        ASSERT_GT(run.RunUntil([] {
            auto w = MainLevelPlayUICtrl::I().mainPlayUI();
            return w && w->isInstance;
        }),
                  0);
        ASSERT_TRUE(player.Settle()) << player.Why();
        std::vector<int> a = Parse(c.first), b = Parse(c.second), want = Parse(c.target);
        ASSERT_EQ(Kinds(2), want) << BoardSnapshot();
        GameControl& board = player.Board();
        // First run: box 0 onto box 2, once the lifted run has risen.
        board.ClickBox(0);
        for (int i = 0; i < 60 && !board.boxes[0]->AllCardIsWaitMove(false); ++i) player.Frame();
        board.ClickBox(2);
        if (c.waitFrames < 0)
            ASSERT_TRUE(player.SettleBoard()) << player.Why();
        else
            for (int i = 0; i < c.waitFrames; ++i) player.Frame();
        // Second run: box 1 onto box 2.
        board.ClickBox(1);
        for (int i = 0; i < 60 && !board.boxes[1]->AllCardIsWaitMove(false); ++i) player.Frame();
        board.ClickBox(2);
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        for (auto* from : {&a, &b}) {
            while (!from->empty() && from->back() == 1) {
                from->pop_back();
                want.push_back(1);
            }
        }
        EXPECT_EQ(Kinds(0), a);
        EXPECT_EQ(Kinds(1), b);
        EXPECT_EQ(Kinds(2), want) << BoardSnapshot();
        EXPECT_EQ(CardsAgainstSavedLists(), "");
        // The cards rest in their slots.
        Box& target = *board.boxes[2];
        ASSERT_EQ(target.cards.size(), want.size());
        for (std::size_t i = 0; i < target.cards.size(); ++i) {
            Card* card = target.cards[i].get();
            ASSERT_NE(card, nullptr);
            EXPECT_FALSE(card->isMoving());
            EXPECT_EQ(card->belongBox.get(), &target);
            EXPECT_NEAR(card->transform().localPosition().y, 0.06f + 0.1f * float(i), 1e-3) << i;
        }
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test
