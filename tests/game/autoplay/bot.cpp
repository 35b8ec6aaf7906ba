#include "tests/game/autoplay/bot.h"

#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/box.h"
#include "game/play/game_control.h"
#include "game/play/level_control.h"
#include "game/play/main_level_play_ui_ctrl.h"

namespace game::autoplay {

const char* EndName(End end) {
    switch (end) {
        case End::Win:
            return "win";
        case End::Stuck:
            return "stuck";
        case End::SoftLock:
            return "soft-lock";
        case End::Hang:
            return "hang";
    }
    return "?";
}

Bot::Bot(test::GameRun& run, Budget budget) : run_(run), budget_(budget) {}

void Bot::Frame() {
    run_.player->frame();
    ++result_.frames;
    MainLevelPlayUICtrl::I().RunLandedCallBacks();
    GameControl* b = GameControl::I();
    if (!second_ || !b) return;
    Box* selected = b->curSelectBoxIndex >= 0 && b->curSelectBoxIndex < int(b->boxes.size())
                        ? b->boxes[std::size_t(b->curSelectBoxIndex)].get()
                        : nullptr;
    if (!selected) {
        second_ = {};
    } else if (selected->AllCardIsWaitMove(false)) {
        auto tap = std::move(second_);
        second_ = {};
        tap();
    }
}

bool Bot::StuckPopupOpen() const {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui && ui->GetUI("FailRemindUI");
}

// Frames until nothing moves, waits or is lifted; false on the frame bound.
bool Bot::SettleForDecision() {
    for (int i = 0; i < settleFrames; ++i) {
        BoardProbe p = ReadBoard();
        // The save of a settled board comes with the frame after it settles.
        GameControl* b = GameControl::I();
        bool saving = b && b->boardChanged && LevelControl::I().isStartGame;
        if (p.busy.empty() && !second_ && !saving) return true;
        if (StuckPopupOpen()) return true;
        Frame();
    }
    return false;
}

void Bot::Apply(const Decision& d) {
    GameControl& b = *GameControl::I();
    ++result_.decisions;
    switch (d.kind) {
        case Decision::Kind::Cup:
            ++result_.cups;
            b.ClickBox(d.from);
            second_ = [] { GameControl::I()->ClickCup(); };
            break;
        case Decision::Kind::Trash:
            ++result_.trashes;
            b.ClickBox(d.from);
            second_ = [] { GameControl::I()->ClickGarbage(); };
            break;
        case Decision::Kind::Move: {
            ++result_.moves;
            int to = d.to;
            b.ClickBox(d.from);
            second_ = [to] { GameControl::I()->ClickBox(to); };
            break;
        }
        case Decision::Kind::Deal:
            ++result_.deals;
            b.PutCards(false);
            break;
        case Decision::Kind::None:
            break;
    }
}

LevelResult Bot::PlayFreshLevel() {
    result_ = {};
    if (run_.RunToStartMenu() < 0) {
        result_.dump = "the start menu never showed";
        return result_;
    }
    run_.StartMenu()->OnStartClick();
    if (!SettleForDecision()) {
        result_.dump = ReadBoard().Dump();
        return result_;
    }
    if (LevelControl::I().needAutoPutCards) GameControl::I()->PutCards(true);
    return PlayLevel();
}

LevelResult Bot::PlayLevel() {
    LevelControl& level = LevelControl::I();
    for (int i = 0; i < level.TotalOrderNum(); ++i)
        result_.milkTeas.push_back(level.milkTeaProParser->dataList[std::size_t(i)].id);
    bool levelDone = false;
    gf::MsgDispatcher::EventHandler onOrder = [&](const gf::Args& args) {
        ++result_.ordersServed;
        transcript.push_back("served order " + std::to_string(result_.ordersServed));
        if (args.Get<bool>(1).value_or(false)) levelDone = true;
    };
    gf::MsgDispatcher::AddEventListener("ComOneOrder", onOrder);
    auto finish = [&](End end, std::string dump) {
        gf::MsgDispatcher::RemoveEventListener("ComOneOrder", onOrder);
        result_.end = end;
        result_.dump = std::move(dump);
        result_.ordersReached = level.CurOrderIndex();
        transcript.push_back(std::string("end ") + EndName(end));
        return result_;
    };
    while (result_.decisions < maxDecisions) {
        if (!SettleForDecision()) return finish(End::Hang, ReadBoard().Dump());
        if (levelDone || (stopAfterOrders > 0 && result_.ordersServed >= stopAfterOrders))
            return finish(End::Win, {});
        if (StuckPopupOpen()) return finish(End::Stuck, ReadBoard().Dump());
        // Between orders: the next one starts (the order popup's continue).
        if (!level.isInGaming && level.CurOrderIndex() <= level.TotalOrderNum()) {
            transcript.push_back("next order " + std::to_string(level.CurOrderIndex()));
            level.StartNextOrder();
            continue;
        }
        BoardProbe p = ReadBoard();
        Decision d = Decide(p);
        if (d.kind == Decision::Kind::None) {
            // The game checks for a stuck board after a deal; give it the frames to say so.
            for (int i = 0; i < 10 && !StuckPopupOpen(); ++i) Frame();
            if (StuckPopupOpen()) return finish(End::Stuck, p.Dump());
            return finish(End::SoftLock, p.Dump());
        }
        transcript.push_back(d.Text());
        Apply(d);
    }
    return finish(End::Hang, "decision bound reached\n" + ReadBoard().Dump());
}

}  // namespace game::autoplay
