// A level-play window over a started level, worked by taps through the engine's input at chosen
// frames while cards still fly: the box overlays, the cup, the trash and the deal button.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "game/windows/finish_order_ui.h"
#include "platform/device/device.h"
#include "tests/game/windows/level_play_fixture.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {

// Counts the orders completed, with the order index each one was sent at.
struct OrderLog {
    OrderLog() {
        handler = [this](const gf::Args&) { indices.push_back(LevelControl::I().CurOrderIndex()); };
        gf::MsgDispatcher::AddEventListener("ComOneOrder", handler);
    }
    ~OrderLog() { gf::MsgDispatcher::RemoveEventListener("ComOneOrder", handler); }
    OrderLog(const OrderLog&) = delete;
    OrderLog& operator=(const OrderLog&) = delete;
    gf::MsgDispatcher::EventHandler handler;
    std::vector<int> indices;
};

class QuickHands {
public:
    // The run's phone answers at once (videos and interstitials take no time), as the bot's.
    explicit QuickHands(GameRun& run, ScriptedPlayer& player) : run_(run), player_(player) {
        std::string error;
        EXPECT_TRUE(LayProfileOver(run, "bot-profile.json", error)) << error;
    }

    GameControl& board() const { return *GameControl::I(); }
    Box& box(int i) const { return *board().boxes[std::size_t(i)].get(); }
    const eng::Object& Overlay(int i) const {
        return MainLevelPlayUICtrl::I().cardsItems[std::size_t(i)]->canPlayce->object();
    }
    const eng::Object& Cup() const { return PlayWindow()->milkTeaCup->object(); }
    const eng::Object& Trash() const { return PlayWindow()->gartbage->object(); }

    // The open boxes in board order, without box 0: a debug package draws its frame-rate icon
    // over it.
    std::vector<int> OpenBoxes() const {
        std::vector<int> open;
        for (int i = 1; i < int(board().boxes.size()); ++i)
            if (box(i).boxInfo().IsUnlock()) open.push_back(i);
        return open;
    }
    // Formulation kinds that the current order does not need, as many as asked.
    std::vector<int> SpareKinds(std::size_t n) const {
        const auto& needed = LevelControl::I().CurOrderFormulationIDList;
        std::vector<int> kinds;
        for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation)
            if (std::find(needed.begin(), needed.end(), id) == needed.end() && kinds.size() < n)
                kinds.push_back(id);
        return kinds;
    }
    // Marks every formulation of the current order but the last delivered, as a level resumed
    // after the first deliveries holds it; answers the last one.
    int LeaveLastFormulation() const {
        LevelControl& level = LevelControl::I();
        const auto& needed = level.CurOrderFormulationIDList;
        level.CurOrderComFormulationIDList().assign(needed.begin(), needed.end() - 1);
        MainLevelPlayUICtrl::I().RefreshMaterialMeshItemState();
        return needed.back();
    }
    // The open boxes of OpenBoxes() hold these lists in order, box 0 (when open) holds `first`.
    bool Fill(const std::vector<int>& first, const std::vector<std::vector<int>>& lists) {
        std::vector<int> all;
        std::vector<std::vector<int>> withFirst;
        if (box(0).boxInfo().IsUnlock()) {
            all.push_back(0);
            withFirst.push_back(first);
        }
        for (int i : OpenBoxes()) all.push_back(i);
        withFirst.insert(withFirst.end(), lists.begin(), lists.end());
        return FillOpenBoxes(run_, all, withFirst) && player_.SettleBoard();
    }

    // A tap now, through the engine's input (pressed next frame, released the one after).
    void Tap(const eng::Object& o) { TapAt(ScreenOf(o)); }
    // Frames until the tap queue is through.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player_.Frame();
    }
    // Frames until done() (at most limit); false when it never held.
    bool Until(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            player_.Frame();
        }
        return done();
    }
    // A box's run is lifted once the box holds the selection and its cards stand still.
    bool Lifted(int i) const {
        return board().curSelectBoxIndex == i && box(i).AllCardIsWaitMove(false);
    }
    bool Flying() { return !board().CheckOverFlyToCup(); }
    // Lifts box i's top run and sends it to the cup; true once its flight has begun.
    bool ServeToCup(int i) {
        Tap(Overlay(i));
        if (!Until([&] { return Lifted(i); })) return false;
        Tap(Cup());
        return Until([&] { return Flying(); }, 10);
    }
    // The order popup, once bound.
    std::shared_ptr<MainMenu::finishOrderUI> OrderPopup(int limit = 600) {
        std::shared_ptr<MainMenu::finishOrderUI> popup;
        Until([&] { return (popup = OpenBound<MainMenu::finishOrderUI>()) != nullptr; }, limit);
        return popup;
    }
    // Completes the order in play with the GM window's order button and takes the popup's plain
    // reward, which starts the next order.
    bool NextOrderByGm() {
        LevelControl& level = LevelControl::I();
        level.ComOneOrder_GM();
        auto popup = OrderPopup();
        if (!popup || !popup->GetOneFoodBtn) return false;
        // A tap during the popup's opening may miss its button: a player taps again.
        WallGuard guard(10);
        for (int i = 0; (i < 600 || !guard.Expired()) && !level.isInGaming; ++i) {
            if (i % 30 == 29 && eng::input()->script().idle()) Tap(popup->GetOneFoodBtn->object());
            player_.Frame();
        }
        return level.isInGaming && player_.Settle();
    }
    // The kinds a box shows, bottom to top.
    std::vector<int> Shown(int i) const {
        std::vector<int> kinds;
        for (const auto& ref : box(i).cards)
            if (Card* card = ref.get()) kinds.push_back(card->funID);
        return kinds;
    }

private:
    GameRun& run_;
    ScriptedPlayer& player_;
};

}  // namespace game::test
