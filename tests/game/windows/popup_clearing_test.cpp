// The card-clearing control on the shipped board: the no-move popup's random emptying and the
// clear's choice of kinds, with locked boxes never touched.
#include <set>

#include "game/play/board/box_control.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

class PopupClearing : public PopupTest {
protected:
    std::vector<int> OpenBoxes() {
        std::vector<int> out;
        for (auto& ref : board->boxes)
            if (Box* b = ref.get(); b && b->boxInfo().IsUnlock()) out.push_back(b->index);
        return out;
    }
};

TEST_F(PopupClearing, RandomEmptyingTakesDistinctOpenBoxesOnly) {
    std::vector<int> open = OpenBoxes();
    ASSERT_GE(open.size(), 5u);
    // A locked box whose saved list holds cards keeps them.
    int locked = -1;
    for (auto& ref : board->boxes)
        if (Box* b = ref.get(); b && !b->boxInfo().IsUnlock()) locked = b->index;
    ASSERT_GE(locked, 0);
    box(locked).CardIDs() = {3, 3};
    struct Case {
        const char* name;
        int openBoxes, count, emptied;
    };
    const Case cases[] = {
        {"2 of 5", 5, 2, 2},
        {"2 of 1", 1, 2, 1},
        {"all of 5", 5, 5, 5},
        {"none", 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first openBoxes open boxes hold a card; the others are locked for the case.
        std::vector<int> used(open.begin(), open.begin() + c.openBoxes);
        for (int i : open) Fill(i, {7});
        for (std::size_t k = std::size_t(c.openBoxes); k < open.size(); ++k)
            box(open[k]).boxInfo().LockBox();
        DeleteCarControl::I().RemoveRandomBoxAllCar(c.count);
        int emptied = 0;
        for (int i : used) {
            emptied += box(i).CardIDs().empty() ? 1 : 0;
            EXPECT_EQ(box(i).cards.size(), box(i).CardIDs().size());
        }
        EXPECT_EQ(emptied, c.emptied);
        for (std::size_t k = std::size_t(c.openBoxes); k < open.size(); ++k) {
            EXPECT_EQ(box(open[k]).CardIDs(), std::vector<int>{7}) << "locked for the case";
            box(open[k]).boxInfo().stateData->isUnlock = true;
        }
        EXPECT_EQ(box(locked).CardIDs(), (std::vector<int>{3, 3}));
    }
    // The random choice differs between runs of the same call: over a few calls more than two
    // distinct boxes get emptied.
    std::set<int> seen;
    for (int round = 0; round < 6; ++round) {
        for (int i : open) Fill(i, {7});
        DeleteCarControl::I().RemoveRandomBoxAllCar(2);
        for (int i : open)
            if (box(i).CardIDs().empty()) seen.insert(i);
    }
    EXPECT_GT(seen.size(), 2u);
    box(locked).CardIDs().clear();
}

TEST_F(PopupClearing, TheClearWithoutABoardOrUselessCardsDoesNothing) {
    EmptyBoard();
    const auto& needed = LevelControl::I().CurOrderFormulationIDList;
    ASSERT_FALSE(needed.empty());
    Fill(0, {needed[0], needed[0]});
    DeleteCarControl::I().FindCar();
    EXPECT_EQ(box(0).CardIDs(), (std::vector<int>{needed[0], needed[0]}));
    EXPECT_TRUE(DeleteCarControl::I().cardCountByKind.empty());
    // Delivered already: now the kind is useless and goes.
    LevelControl::I().CurOrderComFormulationIDList().push_back(needed[0]);
    DeleteCarControl::I().FindCar();
    EXPECT_TRUE(box(0).CardIDs().empty());
    LevelControl::I().CurOrderComFormulationIDList().pop_back();
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

}  // namespace
}  // namespace game::test
