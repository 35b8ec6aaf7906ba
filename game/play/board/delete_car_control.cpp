/*
 * Finds the card kinds the current order has no use for, removes them box by box, and fits the
 * clear popup around other popups. FindCar tallies the useless kinds through CountUselessCards and
 * takes them one at a time with TakeFewest. On the popup side, dispatcher messages end in
 * OnCanPopRemoveCardUI or OnClearCD, and isInCd and uiQuen decide whether the popup is refused,
 * waits or opens. OnInit has to run before those messages are heard; OnDispose undoes it, the
 * pending timer included.
 */
#include "game/play/board/delete_car_control.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/random_helper.h"
#include "framework/media/time/time_module.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"

namespace game {

namespace {

const char* TypeName(POPUIType type) {
    switch (type) {
        case POPUIType::settingUI:
            return "settingUI";
        case POPUIType::IllustrateUI:
            return "IllustrateUI";
        case POPUIType::foodRemindUI:
            return "foodRemindUI";
        case POPUIType::propRemindUI:
            return "propRemindUI";
        case POPUIType::clearRemindUI:
            return "clearRemindUI";
    }
    return "?";
}

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool Has(const std::vector<POPUIType>& list, POPUIType v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// One entry: each holding popup enters once per opening.
void Erase(std::vector<POPUIType>& list, POPUIType v) {
    if (auto it = std::find(list.begin(), list.end(), v); it != list.end()) list.erase(it);
}

}  // namespace

void DeleteCarControl::OnInit() {
    cardCountByKind.clear();
    uiQuen.clear();
    isInCd = false;
    cdTimerId = -1;
    Listen(true);
}

void DeleteCarControl::OnDispose() {
    Listen(false);
    // The timer callback captures this, so the timer has to go before the control does.
    RemoveCdTimer();
    isInCd = false;
    uiQuen.clear();
    cardCountByKind.clear();
}

void DeleteCarControl::Listen(bool on) {
    // The flag keeps a second OnInit from registering the handlers twice.
    if (listening_ == on) return;
    listening_ = on;
    using H = gf::MsgDispatcher::EventHandler;
    auto pop = H::Bind(this, &DeleteCarControl::OnCanPopRemoveCardUI);
    auto cd = H::Bind(this, &DeleteCarControl::OnClearCD);
    if (on) {
        gf::MsgDispatcher::AddEventListener("CanPopRemoveCardUI", pop);
        gf::MsgDispatcher::AddEventListener("ClearCD", cd);
        // StartNewLevel shares the ClearCD handler, so a level begins with no cool-down and an
        // empty popup queue.
        gf::MsgDispatcher::AddEventListener("StartNewLevel", cd);
    } else {
        gf::MsgDispatcher::RemoveEventListener("CanPopRemoveCardUI", pop);
        gf::MsgDispatcher::RemoveEventListener("ClearCD", cd);
        gf::MsgDispatcher::RemoveEventListener("StartNewLevel", cd);
    }
}

// ---- The clear ----

void DeleteCarControl::CountCard(std::vector<KindTally>& tally, int kind,
                                 const std::vector<int>& needed,
                                 const std::vector<int>& delivered) {
    // A needed kind stays out of the tally only until it is delivered: with 5 and 7 needed and 5
    // delivered, cards of 5 count as useless and cards of 7 do not.
    if (Contains(needed, kind) && !Contains(delivered, kind)) return;
    auto it = std::find_if(tally.begin(), tally.end(), [&](auto& e) { return e.first == kind; });
    if (it == tally.end())
        tally.emplace_back(kind, 0);
    else
        ++it->second;
}

int DeleteCarControl::TakeFewest(std::vector<KindTally>& tally) {
    if (tally.empty()) return 0;
    // The pass works on a copy so that tally keeps its insertion order for the next call. Tallies
    // 11:2, 12:0, 13:1 become 11, 13, 12 in the copy; 12 is taken, and the next call takes 13.
    std::vector<KindTally> pass = tally;
    for (std::size_t i = 0; i + 1 < pass.size(); ++i)
        if (pass[i].second < pass[i + 1].second) std::swap(pass[i], pass[i + 1]);
    int kind = pass.back().first;
    std::erase_if(tally, [&](auto& e) { return e.first == kind; });
    return kind;
}

void DeleteCarControl::CountUselessCards() {
    cardCountByKind.clear();
    GameControl* board = GameControl::I();
    if (!board) return;
    LevelControl& level = LevelControl::I();
    const std::vector<int>& needed = level.CurOrderFormulationIDList;
    const std::vector<int>& delivered = level.CurOrderComFormulationIDList();
    for (const auto& ref : board->boxes) {
        Box* box = ref.get();
        if (!box || !box->boxInfo().IsUnlock() || box->CardIDs().empty()) continue;
        for (const auto& card : box->cards)
            if (Card* c = card.get()) CountCard(cardCountByKind, c->funID, needed, delivered);
    }
}

void DeleteCarControl::FindCar() {
    CountUselessCards();
    GameControl* board = GameControl::I();
    if (!board) return;
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    int times = settings ? settings->clearCardNum : 0;
    // Without settings times is 0 and nothing is removed; with fewer useless kinds than times the
    // loop ends when the tally runs out.
    for (int i = 0; i < times && !cardCountByKind.empty(); ++i) {
        int kind = TakeFewest(cardCountByKind);
        for (const auto& ref : board->boxes) {
            Box* box = ref.get();
            if (box && box->boxInfo().IsUnlock() && !box->CardIDs().empty())
                box->RemoveCardByFunID(kind);
        }
    }
}

void DeleteCarControl::RemoveRandomBoxAllCar(int count) {
    GameControl* board = GameControl::I();
    if (!board || count <= 0) return;
    std::vector<Box*> open;
    for (const auto& ref : board->boxes)
        if (Box* box = ref.get(); box && box->boxInfo().IsUnlock()) open.push_back(box);
    if (open.empty()) return;
    std::vector<Box*> chosen;
    // With 3 open boxes a count of 3 or 5 takes all of them, and a count of 2 draws two indexes
    // from 0 to 2. If the draw yields nothing, chosen stays empty and the board is not marked
    // changed.
    if (count >= int(open.size())) {
        chosen = open;
    } else if (auto picks = gf::RandomHelper::Randoms(count, 0, int(open.size()))) {
        for (int i : *picks) chosen.push_back(open[std::size_t(i)]);
    }
    for (Box* box : chosen) {
        // The selection goes first, so it does not point at a box that has just lost its cards.
        if (board->curSelectBoxIndex == box->index) board->curSelectBoxIndex = -1;
        box->RemoveAllCards();
    }
    if (!chosen.empty()) board->MarkChanged();
}

// ---- Cool-down and the queue of popups ----

void DeleteCarControl::RemoveCdTimer() {
    if (cdTimerId == -1) return;
    if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>())
        time->RemoveFrameTimer(cdTimerId);
    cdTimerId = -1;
}

void DeleteCarControl::StartTimeing() {
    // A second use during the cool-down replaces the old timer, whose callback would otherwise end
    // the new cool-down early.
    RemoveCdTimer();
    isInCd = true;
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    float seconds = settings ? float(settings->clearCd) : 0.0f;
    cdTimerId =
        gf::GameFrameEntry::GetModule<gf::TimeModule>().AddFrameTimer(seconds, true, [this] {
            RemoveCdTimer();
            isInCd = false;
        });
}

void DeleteCarControl::ClearCoolDown() {
    RemoveCdTimer();
    isInCd = false;
    uiQuen.clear();
}

void DeleteCarControl::OnClearCD(const gf::Args&) {
    ClearCoolDown();
}

void DeleteCarControl::OnCanPopRemoveCardUI(const gf::Args&) {
    if (isInCd) {
        gf::CLog::Log("清除界面正在CD中，无法打开");
        return;
    }
    TryPopClearUI();
}

void DeleteCarControl::TryPopClearUI() {
    bool queued = Has(uiQuen, POPUIType::clearRemindUI);
    // An empty queue opens the popup at once; [settingUI] becomes [settingUI, clearRemindUI] and
    // waits; a queue that holds the popup beside another entry stays as it is; [clearRemindUI]
    // alone opens.
    if (!uiQuen.empty() && !queued) {
        uiQuen.push_back(POPUIType::clearRemindUI);
        return;
    }
    if (uiQuen.empty() || uiQuen.size() == 1) {
        OpenClearUI();
        Erase(uiQuen, POPUIType::clearRemindUI);
        gf::CLog::Log("消除界面：CD结束时弹出消除界面");
    }
}

void DeleteCarControl::CheckHasClearUI(POPUIType closed) {
    Erase(uiQuen, closed);
    // With [settingUI, foodRemindUI, clearRemindUI], closing settingUI leaves two entries and
    // nothing opens; closing foodRemindUI then leaves only the clear popup, which opens and is
    // taken off the queue.
    if (uiQuen.size() == 1 && uiQuen.front() == POPUIType::clearRemindUI) {
        OpenClearUI();
        Erase(uiQuen, POPUIType::clearRemindUI);
        gf::CLog::Log(fmt::format("消除界面：关闭{}时弹出消除界面", TypeName(closed)));
    }
}

void DeleteCarControl::OpenClearUI() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    if (!ui) {
        gf::CLog::Warning("消除界面：没有界面模块，无法打开");
        return;
    }
    // By name: the window classes sit above the play code.
    try {
        ui->Open("game::MainMenu", "clearRemindUI", gf::Args());
    } catch (const std::exception& e) {
        // A failed open is logged and goes no further, so the callers still take clearRemindUI off
        // the queue.
        gf::CLog::Error("消除界面无法打开:", e.what());
    }
}

}  // namespace game
