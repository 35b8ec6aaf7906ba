#include "tests/game/autoplay/bot.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/guide_targets.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/windows/cards_item.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/food_remind_ui.h"
#include "game/windows/force_guide_ui.h"
#include "game/windows/level_tips_ui.h"
#include "game/windows/main_level_play_ui.h"
#include "game/windows/orignal_start_ui.h"
#include "platform/device/device.h"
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

bool UseDeviceProfile(test::GameRun& run, const std::string& file, std::string& error) {
    return test::LayProfileOver(run, file, error);
}

Bot::Bot(test::GameRun& run, Budget budget) : run_(run), budget_(budget) {
    std::string error;
    if (!UseDeviceProfile(run_, "bot-profile.json", error))
        eng::log::warning("Autoplay: the bot's device profile: ", error);
}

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

namespace {

// An offer popup that has finished opening, or null.
template <class T>
std::shared_ptr<T> OpenPopup(const char* name) {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    auto w = ui ? std::dynamic_pointer_cast<T>(ui->GetUI(name)) : nullptr;
    return w && w->isInstance ? w : nullptr;
}

bool OfferOpen() {
    return OpenPopup<MainMenu::foodRemindUI>("foodRemindUI") ||
           OpenPopup<MainMenu::clearRemindUI>("clearRemindUI");
}

bool Gone(const char* name) {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return !ui || !ui->GetUI(name);
}

}  // namespace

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
        if (OfferOpen()) {
            awaitedOffer_.clear();
            return true;
        }
        // An offer the last decision asked for (or waits on) is still to show.
        if (p.busy.empty() && !second_ && !saving && !gf::GlobalData::IsLookVideo &&
            awaitedOffer_.empty())
            return true;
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
            // A tool's tap plays its video first; the tool runs on the video's result.
            Watch w = WatchVideo(mask->object(), [] {
                GameControl* board = GameControl::I();
                return board && board->ItemIsUsing();
            });
            if (w != Watch::Granted) {
                ++result_.failedVideos;
                transcript.push_back("tool did not run");
            }
            break;
        }
        case Decision::Kind::ExtraCards: {
            // The deal button with no stock opens the offer; its own button does the same.
            eng::Object& deal = window->foodTransportBtn->object();
            eng::Object* button = deal.activeInHierarchy() ? &deal
                                  : window->btnAddWaitCard ? &window->btnAddWaitCard->object()
                                                           : nullptr;
            if (!button) return;
            TapAt(ScreenOf(*button));
            awaitedOffer_ = "foodRemindUI";
            break;
        }
        case Decision::Kind::Clear:
            // After a refusal the countdown's tap area reopens the offer; otherwise the game
            // makes it once the player has idled on the clogged board.
            if (ReadBoard().clearCountdown && window->clickMask &&
                window->clickMask->object().activeInHierarchy())
                TapAt(ScreenOf(window->clickMask->object()));
            awaitedOffer_ = "clearRemindUI";
            break;
        case Decision::Kind::None:
            break;
    }
}

Bot::Watch Bot::WatchVideo(eng::Object& button, const std::function<bool()>& done) {
    // The buttons' cool-downs (a few seconds after the last video) refuse a tap: try again.
    constexpr int kTaps = 12, kStartFrames = 60;
    for (int attempt = 0; attempt < kTaps; ++attempt) {
        TapAt(ScreenOf(button));
        bool started = false;
        for (int i = 0; i < kStartFrames && !started; ++i) {
            Frame();
            if (done()) return Watch::Granted;  // a test package grants at once
            started = gf::GlobalData::IsLookVideo;
        }
        if (!started) continue;
        test::WallGuard guard(10);
        for (int i = 0; (i < kToolFrames || !guard.Expired()) && gf::GlobalData::IsLookVideo; ++i)
            Frame();
        // The answer reaches the game on the frames after the video closes.
        for (int i = 0; i < 30; ++i) {
            if (done()) return Watch::Granted;
            Frame();
        }
        return done() ? Watch::Granted : Watch::Failed;
    }
    return Watch::Refused;
}

// The extra-cards and the clear popups: the video while the offer's budget lasts (and, for the
// clear, while it would take cards away), else the decline.
bool Bot::AnswerOffer() {
    if (auto food = OpenPopup<MainMenu::foodRemindUI>("foodRemindUI")) {
        const int before = LevelControl::I().WaitCardNum();
        if (extraCardsUsed_ < budget_.ExtraCardVideos() && food->AddFoodBtn) {
            ++extraCardsUsed_;
            ++result_.videos;
            Watch w = WatchVideo(food->AddFoodBtn->object(), [] { return Gone("foodRemindUI"); });
            if (w == Watch::Granted) {
                ++result_.extraCards;
                transcript.push_back("extra cards by video: stock " + std::to_string(before) + ">" +
                                     std::to_string(LevelControl::I().WaitCardNum()));
                return true;
            }
            ++result_.failedVideos;
            transcript.push_back(w == Watch::Failed ? "extra cards video failed"
                                                    : "extra cards video never played");
        }
        transcript.push_back("extra cards declined");
        if (food->reject) TapAt(ScreenOf(food->reject->object()));
        for (int i = 0; i < settleFrames && !Gone("foodRemindUI"); ++i) Frame();
        if (!Gone("foodRemindUI")) stalled_ = "the extra-cards offer stayed open when declined";
        return true;
    }
    if (auto clear = OpenPopup<MainMenu::clearRemindUI>("clearRemindUI")) {
        if (clearsUsed_ < budget_.ClearVideos() && clear->clearBtn &&
            ReadBoard().UselessCards() > 0) {
            ++clearsUsed_;
            ++result_.videos;
            Watch w = WatchVideo(clear->clearBtn->object(), [] { return Gone("clearRemindUI"); });
            if (w == Watch::Granted) {
                ++result_.clears;
                transcript.push_back("clear by video");
                return true;
            }
            ++result_.failedVideos;
            transcript.push_back(w == Watch::Failed ? "clear video failed"
                                                    : "clear video never played");
        }
        // The decline works once its button has faded in; a tap before only counts as a
        // refusal, so the bot waits for it as a player would.
        transcript.push_back("clear declined");
        for (int i = 0; i < settleFrames && !clear->rejectGate.IsUsable(); ++i) Frame();
        if (clear->rejectBtn) TapAt(ScreenOf(clear->rejectBtn->object()));
        for (int i = 0; i < settleFrames && !Gone("clearRemindUI"); ++i) Frame();
        if (!Gone("clearRemindUI")) stalled_ = "the clear offer stayed open when declined";
        return true;
    }
    return false;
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
    const int order = LevelControl::I().CurOrderIndex();
    auto next = [] { return LevelControl::I().isInGaming; };
    const bool video = videosUsed_ < budget_.videos && popup->GetTwoFoodBtn &&
                       popup->GetTwoFoodBtn->object().activeInHierarchy();
    bool rewarded = false;
    if (video) {
        ++videosUsed_;
        ++result_.videos;
        transcript.push_back("order reward by video");
        Watch w = WatchVideo(popup->GetTwoFoodBtn->object(), next);
        rewarded = w == Watch::Granted;
        if (!rewarded) {
            ++result_.failedVideos;
            transcript.push_back(w == Watch::Failed ? "order video failed"
                                                    : "order video never played");
        }
    }
    if (!rewarded) {
        transcript.push_back("order reward");
        TapAt(ScreenOf(popup->GetOneFoodBtn->object()));
        // A settlement interstitial may follow the plain reward.
        test::WallGuard guard(10);
        for (int i = 0; (i < kToolFrames || !guard.Expired()) && !next(); ++i) Frame();
    }
    transcript.push_back("next order " + std::to_string(order));
    return LevelControl::I().isInGaming;
}

LevelResult Bot::PlayFreshLevel() {
    result_ = {};
    magnetsUsed_ = arrangesUsed_ = videosUsed_ = extraCardsUsed_ = clearsUsed_ = 0;
    awaitedOffer_.clear();
    stalled_.clear();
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

LevelResult Bot::PlayGuideLevel() {
    result_ = {};
    guideSteps = 0;
    magnetsUsed_ = arrangesUsed_ = videosUsed_ = extraCardsUsed_ = clearsUsed_ = 0;
    awaitedOffer_.clear();
    stalled_.clear();
    auto hang = [&](std::string why) {
        result_.end = End::Hang;
        result_.dump = std::move(why) + "\n" + ReadBoard().Dump();
        transcript.push_back("end hang");
        return result_;
    };
    if (run_.RunToStartMenu() < 0) return hang("the start menu never showed");
    GuideControl& guide = GuideControl::I();
    if (guide.GuideIsOver()) return hang("the guide is already over");
    TapAt(ScreenOf(run_.StartMenu()->StartGameBtn->object()));
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    auto window = [ui] {
        auto w = ui ? ui->GetUI<MainMenu::ForceGuideUI>() : nullptr;
        return w && w->isInstance ? w : nullptr;
    };
    for (int i = 0; i < settleFrames && !(window() && guide.isInGuiding); ++i) Frame();
    if (!window()) return hang("the guide window never opened");
    const eng::Vec2 middle{float(run_.player->options().width) / 2,
                           float(run_.player->options().height) / 2};
    while (!guide.GuideIsOver()) {
        const int step = guide.guideStep;
        // The step shows once the board has settled and the window is round its target.
        for (int i = 0; i < settleFrames &&
                        !(eng::input()->script().idle() && window() && ReadBoard().busy.empty());
             ++i)
            Frame();
        auto w = window();
        if (!w) return hang("no guide window at step " + std::to_string(step));
        const bool panel = w->texBg && w->texBg->object().activeInHierarchy();
        eng::RectTransform* target = GuideTargetRect(guide.curGuideTargetT, guide.guideTargetParam);
        if (!panel && !target) return hang("no target at guide step " + std::to_string(step));
        const eng::Vec2 at = panel ? middle : ForceGuideCtrl::I().ScreenCenter(*target);
        transcript.push_back("guide step " + std::to_string(step));
        ++result_.decisions;
        TapAt(at);
        int i = 0;
        for (; i < settleFrames && guide.guideStep == step && !guide.GuideIsOver(); ++i) Frame();
        if (i == settleFrames) return hang("the guide stayed at step " + std::to_string(step));
        ++guideSteps;
    }
    transcript.push_back("guide over");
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
        if (!SettleForDecision())
            return finish(End::Hang, (awaitedOffer_.empty() ? std::string()
                                                            : awaitedOffer_ + " never opened\n") +
                                         ReadBoard().Dump());
        if (!lost_.empty())
            return finish(End::Hang,
                          "the tap of \"" + lost_ + "\" lifted nothing\n" + ReadBoard().Dump());
        if (levelDone || (stopAfterOrders > 0 && result_.ordersServed >= stopAfterOrders))
            return finish(End::Win, {});
        if (StuckPopupOpen()) return finish(End::Stuck, ReadBoard().Dump());
        if (AnswerOffer()) {
            if (!stalled_.empty()) return finish(End::Hang, stalled_ + "\n" + ReadBoard().Dump());
            continue;
        }
        // Between orders: the order popup takes the reward and starts the next order.
        if (!level.isInGaming && level.CurOrderIndex() <= level.TotalOrderNum()) {
            if (!AnswerOrderPopup())
                return finish(End::Hang, "no order popup\n" + ReadBoard().Dump());
            continue;
        }
        BoardProbe p = ReadBoard();
        Decision d = Decide(
            p, {budget_.tools - magnetsUsed_, budget_.tools - arrangesUsed_,
                budget_.ExtraCardVideos() - extraCardsUsed_, budget_.ClearVideos() - clearsUsed_});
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
