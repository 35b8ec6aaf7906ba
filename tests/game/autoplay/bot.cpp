#include "tests/game/autoplay/bot.h"

#include "engine/input/input.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ad_control.h"
#include "game/play/box.h"
#include "game/play/game_control.h"
#include "game/play/level_control.h"
#include "game/play/main_level_play_ui_ctrl.h"
#include "game/windows/cards_item.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_tips_ui.h"
#include "game/windows/main_level_play_ui.h"
#include "game/windows/orignal_start_ui.h"
#include "tests/game/windows/level_play_fixture.h"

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
    GameControl* b = GameControl::I();
    if (!second_ || !b) return;
    Box* selected = b->curSelectBoxIndex >= 0 && b->curSelectBoxIndex < int(b->boxes.size())
                        ? b->boxes[std::size_t(b->curSelectBoxIndex)].get()
                        : nullptr;
    if (!selected) {
        // A tap lands on the frames after it is made; one that lifts nothing is lost.
        if (eng::input()->script().idle() && ++liftWait_ > kLiftFrames) {
            lost_ = lastDecision_;
            second_ = {};
        }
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
        // A tap is a press and a release on later frames; it counts once both are through.
        if (!eng::input()->script().idle()) {
            Frame();
            continue;
        }
        BoardProbe p = ReadBoard();
        // The save of a settled board comes with the frame after it settles.
        GameControl* b = GameControl::I();
        bool saving = b && b->boardChanged && LevelControl::I().isStartGame;
        // A tool's tap plays its video first; the tool runs on the video's result.
        if (toolWait_ > 0) {
            // Its video starts a fixed stretch of real time after the tap: frames and a clock.
            if (!toolGuard_) toolGuard_.emplace(10);
            if (GameControl::I() && GameControl::I()->ItemIsUsing()) {
                toolWait_ = 0;
            } else if (toolWait_ > 1 || !toolGuard_->Expired()) {
                if (toolWait_ > 1) --toolWait_;
            } else {
                toolWait_ = 0;
                transcript.push_back("tool did not run");
            }
            if (toolWait_ == 0) toolGuard_.reset();
            Frame();
            continue;
        }
        if (p.busy.empty() && !second_ && !saving && !gf::GlobalData::IsLookVideo) return true;
        if (StuckPopupOpen()) return true;
        Frame();
    }
    return false;
}

namespace {

using test::ScreenOf;
using test::TapAt;

// The screen point of a box's overlay (its tap area), or nothing without the window.
std::optional<eng::Vec2> BoxPoint(int box) {
    auto& items = MainLevelPlayUICtrl::I().cardsItems;
    if (box < 0 || box >= int(items.size()) || !items[std::size_t(box)]) return std::nullopt;
    const auto& item = items[std::size_t(box)];
    if (!item->canPlayce) return std::nullopt;
    return ScreenOf(item->canPlayce->object());
}

}  // namespace

// Decisions become taps on the level-play window: a box's overlay lifts its run, and once the
// run has risen, a second tap on the cup, the trash or another overlay sends it there.
void Bot::Apply(const Decision& d) {
    auto window = MainLevelPlayUICtrl::I().mainPlayUI();
    auto from = BoxPoint(d.from);
    ++result_.decisions;
    lastDecision_ = d.Text();
    liftWait_ = 0;
    if (!window || !window->isInstance || !window->milkTeaCup || !window->gartbage ||
        !window->foodTransportBtn) {
        lost_ = d.Text() + " (no level window)";
        return;
    }
    auto second = [this](eng::Vec2 point) { second_ = [point] { TapAt(point); }; };
    switch (d.kind) {
        case Decision::Kind::Cup:
            ++result_.cups;
            if (!from) return;
            TapAt(*from);
            second(ScreenOf(window->milkTeaCup->object()));
            break;
        case Decision::Kind::Trash:
            ++result_.trashes;
            if (!from) return;
            TapAt(*from);
            second(ScreenOf(window->gartbage->object()));
            break;
        case Decision::Kind::Move:
            ++result_.moves;
            if (auto to = BoxPoint(d.to); from && to) {
                TapAt(*from);
                second(*to);
            }
            break;
        case Decision::Kind::Deal:
            ++result_.deals;
            TapAt(ScreenOf(window->foodTransportBtn->object()));
            break;
        case Decision::Kind::Magnet:
        case Decision::Kind::Arrange: {
            const bool magnet = d.kind == Decision::Kind::Magnet;
            ++result_.tools;
            ++(magnet ? magnetsUsed_ : arrangesUsed_);
            if (!AdControl::I().isTestPack) ++result_.videos;
            eng::Image* mask = magnet ? window->imgMagentMask : window->imgArrangeMask;
            if (!mask) return;
            TapAt(ScreenOf(mask->object()));
            toolWait_ = kToolFrames;
            break;
        }
        case Decision::Kind::None:
            break;
    }
}

// The order popup: the video reward while the budget lasts, else the plain one; either starts
// the next order. False when no popup came.
bool Bot::AnswerOrderPopup() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    std::shared_ptr<MainMenu::finishOrderUI> popup;
    for (int i = 0; i < settleFrames; ++i) {
        popup = ui ? std::dynamic_pointer_cast<MainMenu::finishOrderUI>(ui->GetUI("finishOrderUI"))
                   : nullptr;
        if (popup && popup->isInstance) break;
        Frame();
    }
    if (!popup || !popup->isInstance || !popup->GetOneFoodBtn) return false;
    run_.Frames(30);  // the popup's opening
    const bool video = videosUsed_ < budget_.videos && popup->GetTwoFoodBtn &&
                       popup->GetTwoFoodBtn->object().activeInHierarchy();
    eng::Object& button = video ? popup->GetTwoFoodBtn->object() : popup->GetOneFoodBtn->object();
    if (video) {
        ++videosUsed_;
        ++result_.videos;
    }
    transcript.push_back(video ? "order reward by video" : "order reward");
    TapAt(ScreenOf(button));
    const int order = LevelControl::I().CurOrderIndex();
    // A rewarded video starts a fixed stretch of real time after the tap: frames and a clock.
    test::WallGuard guard(10);
    for (int i = 0; (i < kToolFrames || !guard.Expired()) && !LevelControl::I().isInGaming; ++i)
        Frame();
    transcript.push_back("next order " + std::to_string(order));
    return LevelControl::I().isInGaming;
}

LevelResult Bot::PlayFreshLevel() {
    result_ = {};
    magnetsUsed_ = arrangesUsed_ = videosUsed_ = 0;
    if (run_.RunToStartMenu() < 0) {
        result_.dump = "the start menu never showed";
        return result_;
    }
    TapAt(ScreenOf(run_.StartMenu()->StartGameBtn->object()));
    // The level-play window deals the first cards when it opens; a level in progress first
    // asks whether to go on, and the bot goes on.
    auto open = [] {
        auto w = MainLevelPlayUICtrl::I().mainPlayUI();
        return w && w->isInstance && !LevelControl::I().needAutoPutCards;
    };
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    bool answered = false;
    for (int i = 0; i < settleFrames && !open() && !StuckPopupOpen(); ++i) {
        Frame();
        auto tips = ui ? std::dynamic_pointer_cast<MainMenu::LevelTipsUI>(ui->GetUI("LevelTipsUI"))
                       : nullptr;
        if (!answered && tips && tips->isInstance && tips->goOn) {
            transcript.push_back("go on");
            TapAt(ScreenOf(tips->goOn->object()));
            answered = true;
        }
    }
    if (!open() && !StuckPopupOpen()) {
        result_.dump = "the level window never opened\n" + ReadBoard().Dump();
        return result_;
    }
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
        if (!lost_.empty())
            return finish(End::Hang,
                          "the tap of \"" + lost_ + "\" lifted nothing\n" + ReadBoard().Dump());
        if (levelDone || (stopAfterOrders > 0 && result_.ordersServed >= stopAfterOrders))
            return finish(End::Win, {});
        if (StuckPopupOpen()) return finish(End::Stuck, ReadBoard().Dump());
        // Between orders: the order popup takes the reward and starts the next order.
        if (!level.isInGaming && level.CurOrderIndex() <= level.TotalOrderNum()) {
            if (!AnswerOrderPopup())
                return finish(End::Hang, "no order popup\n" + ReadBoard().Dump());
            continue;
        }
        BoardProbe p = ReadBoard();
        Decision d = Decide(p, {budget_.tools - magnetsUsed_, budget_.tools - arrangesUsed_});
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
