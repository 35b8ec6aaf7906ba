/*
 * Takes two tool buttons from tap to board change and keeps their icons pulsing. Install sets a
 * hook that binds both tools on the window it is given and starts their pulses. A tap on a mask
 * reaches OnMaskClick, which asks the board first and only then hands the click to the video
 * button; the result comes back through OnVideoResult, which asks the board again before running
 * the tool. The pulse is a separate loop: PlayPulse plays a sequence whose completion arms a timer
 * that calls PlayPulse again. Sequences and timers live in the window, which the callbacks hold
 * weakly.
 */
#include "game/windows/tool_buttons.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/motion/motion.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/media/time/normal_time_helper.h"
#include "framework/ui/extension/ui_extension.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/main_level_play_ui.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu::tools {

namespace {
constexpr eng::Vec3 kMagnetSwell{1.1f, 0.8f, 0};
constexpr eng::Vec3 kArrangeSwell{1.05f, 0.85f, 0};

// The window must already be owned by a shared_ptr, as shared_from_this requires, so this can't
// serve a window still under construction.
std::weak_ptr<mainLevelPlayUI> WeakOf(mainLevelPlayUI& ui) {
    return std::static_pointer_cast<mainLevelPlayUI>(ui.shared_from_this());
}
// Here and in the helpers below, whatever isn't Magnet counts as Arrange: a third Tool value would
// quietly drive the arrange controls.
eng::Image* Icon(mainLevelPlayUI& ui, Tool t) {
    return t == Tool::Magnet ? ui.imgMagnetProp : ui.imgArrangeProp;
}
// Returns the window's own slot by reference, because PlayPulse stores a new sequence in it and
// KillPulse empties it.
std::shared_ptr<eng::Sequence>& Pulse(mainLevelPlayUI& ui, Tool t) {
    return t == Tool::Magnet ? ui.magnetPulse : ui.arrangePulse;
}
std::unique_ptr<gf::NormalTimeHelper>& Timer(mainLevelPlayUI& ui, Tool t) {
    return t == Tool::Magnet ? ui.magnetAnimTimer : ui.arrangeAnimTimer;
}
EventPermeate* Catcher(mainLevelPlayUI& ui, Tool t) {
    return t == Tool::Magnet ? ui.magnetMaskPermeate : ui.arrangeMaskPermeate;
}
sdk::UIVideoBtn* VideoBtn(mainLevelPlayUI& ui, Tool t) {
    return t == Tool::Magnet ? ui.magnetPropBtn : ui.arrangePropBtn;
}
// An empty slot is accepted. The kill comes before the reset, since without the handle nothing
// here could reach the sequence to stop it.
void KillPulse(mainLevelPlayUI& ui, Tool t) {
    auto& p = Pulse(ui, t);
    if (p && p->isActive()) p->kill();
    p.reset();
}
// In milliseconds; 0 while there is no setting config.
int GapMs(Tool t) {
    const auto& s = gf::ConfigMgr::Instance().settingConfig;
    if (!s) return 0;
    return t == Tool::Magnet ? s->magnetAnimGap : s->arrangeAnimGap;
}
// Asks the board; noTarget / noCards tells whether the refusal is shown.
bool MayUse(Tool t, bool& showRefusal) {
    // Without a board the answer is no and showRefusal stays false, so the tap ends without a tip.
    GameControl* board = GameControl::I();
    showRefusal = false;
    if (!board) return false;
    return t == Tool::Magnet ? board->CheckCanUseMagentCardItem(showRefusal)
                             : board->CheckCanUseArrangeCardItem(showRefusal);
}
void Bind(mainLevelPlayUI& ui, Tool t) {
    // The controls keep these callbacks, so a strong pointer in them would hold the window alive
    // for as long as they do.
    std::weak_ptr<mainLevelPlayUI> weak = WeakOf(ui);
    eng::Image* mask = t == Tool::Magnet ? ui.imgMagentMask : ui.imgArrangeMask;
    if (mask)
        gf::UIExtension::AddClick(&mask->object(), [weak, t] {
            if (auto w = weak.lock()) OnMaskClick(*w, t);
        });
    if (sdk::UIVideoBtn* btn = VideoBtn(ui, t)) {
        btn->AddVideoBtnEvent([weak, t](bool) {
            if (auto w = weak.lock(); w && !w->m_isDispose)
                if (EventPermeate* c = Catcher(*w, t)) c->target = nullptr;
        });
        // The weak pointer is passed on unlocked: OnVideoResult makes its own checks for a window
        // that is gone or disposed.
        btn->AddVideoPlayCallBack([weak, t](bool ok) { OnVideoResult(weak, t, ok); });
    }
}
}  // namespace

void Install() {
    mainLevelPlayUI::toolButtonsOpenHook = [](mainLevelPlayUI& ui) {
        Bind(ui, Tool::Magnet);
        Bind(ui, Tool::Arrange);
        StartToolPulses(ui);
    };
}

void OnMaskClick(mainLevelPlayUI& ui, Tool t) {
    if (MainLevelPlayUICtrl::I().flyMaskIsShow) return;
    AudioControl::I().PlayAudio(AudioDefine::click);
    bool showRefusal = false;
    if (MayUse(t, showRefusal)) {
        // A test package skips the video and goes straight to the granted result, which still asks
        // the board a second time.
        if (AdControl::I().isTestPack) {
            OnVideoResult(WeakOf(ui), t, true);
            return;
        }
        EventPermeate* catcher = Catcher(ui, t);
        sdk::UIVideoBtn* btn = VideoBtn(ui, t);
        // Nothing is granted here. The click is handed to the video button, and the tool runs
        // later from the callback set in Bind.
        if (catcher && btn) {
            catcher->PassEventClickEvent(&btn->object());
            catcher->target = nullptr;
        }
        return;
    }
    if (!showRefusal) return;
    LevelControl& level = LevelControl::I();
    level.ShowTip(t == Tool::Magnet ? level.langConfigHelper.Tip_NoMargent()
                                    : level.langConfigHelper.Tip_NoCard(),
                  true, UIType::NormalTip);
}

void OnVideoResult(const std::weak_ptr<mainLevelPlayUI>& weak, Tool t, bool success) {
    auto ui = weak.lock();
    // A result that comes back after the window has gone is dropped.
    if (!success || !ui || ui->m_isDispose || !ui->isInstance) return;
    GameControl* board = GameControl::I();
    if (!board) return;
    // From here on the steps run for any granted video, even if the second board check refuses the
    // tool.
    FlashGuidControl::I().StartTimer();
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    board->ResetCheckNeedPopRemoveUICondition();
    // The board may have changed while the video played: the check runs again, so the tool
    // works on the cards there now.
    bool showRefusal = false;
    if (MayUse(t, showRefusal)) {
        if (t == Tool::Magnet)
            board->MagentCards();
        else
            board->ArrangeCards();
    }
    ui->SetGuidLig(false, GuidePos::Default);
    MainLevelPlayUICtrl::I().SetCupLig(false);
    gf::CLog::Log("垃圾桶状态变更：使用了道具false");
    LevelControl& level = LevelControl::I();
    AdControl& ads = AdControl::I();
    level.curDelayStep = ads.TimedNoAdSteps();
    // Tier 2 takes step 1 and tier 3 takes step 2; any other tier leaves curStep as it was.
    int tier = level.TimedAdLeveRank();
    if (tier == 2) level.curStep = ads.TimedAdStep1();
    if (tier == 3) level.curStep = ads.TimedAdStep2();
}

void StartToolPulses(mainLevelPlayUI& ui) {
    for (Tool t : {Tool::Magnet, Tool::Arrange}) {
        // The gap is read once, here, so a changed setting takes effect at the next
        // StartToolPulses. A setting of 2500 gives 2.5 s.
        Timer(ui, t) = std::make_unique<gf::NormalTimeHelper>(gf::TimeType::SecTimeCount_Frame,
                                                              float(GapMs(t)) / 1000.0f);
        // The first pulse starts at once; the gap only separates it from the next. The timer is
        // made first because a pulse that completes without one isn't repeated.
        PlayPulse(WeakOf(ui), t);
    }
}

void PlayPulse(const std::weak_ptr<mainLevelPlayUI>& weak, Tool t) {
    auto ui = weak.lock();
    if (!ui || ui->m_isDispose) return;
    // A waiting repeat is dropped and a running pulse killed, so calling this again restarts the
    // pulse instead of running two on one icon.
    if (auto& timer = Timer(*ui, t)) timer->RemoveTimeCount();
    KillPulse(*ui, t);
    // A pulse killed halfway leaves the icon stretched, so each one starts from the rest scale.
    SetIconScale(*ui, t, {1, 1, 1});
    eng::Image* icon = Icon(*ui, t);
    if (!icon) return;
    auto get = [weak, t] {
        auto w = weak.lock();
        return w ? GetIconScale(*w, t) : eng::Vec3{};
    };
    auto set = [weak, t](const eng::Vec3& s) {
        if (auto w = weak.lock()) SetIconScale(*w, t, s);
    };
    eng::Vec3 swell = t == Tool::Magnet ? kMagnetSwell : kArrangeSwell;
    auto seq = eng::sequence();
    seq->append(eng::tween(get, set, swell, 0.4f)->setEase(eng::Ease::Linear));
    seq->appendInterval(0.1f);
    seq->append(eng::tween(get, set, eng::Vec3{1, 1, 1}, 0.4f)->setEase(eng::Ease::Linear));
    seq->appendInterval(0.1f);
    // One loop lasts 0.4 + 0.1 + 0.4 + 0.1 = 1 s, so onComplete, which follows both loops, comes
    // after about 2 s.
    seq->setLoops(2, eng::LoopType::Restart);
    seq->linkTo(icon->object());
    seq->onComplete([weak, t] {
        auto w = weak.lock();
        if (!w || w->m_isDispose) return;
        if (auto& timer = Timer(*w, t))
            timer->AddTimeCount({}, {}, [weak, t] { PlayPulse(weak, t); });
    });
    Pulse(*ui, t) = seq;
}

// The getter side of the tweens. Without an icon it ends the pulse and returns a default vector in
// place of a scale.
eng::Vec3 GetIconScale(mainLevelPlayUI& ui, Tool t) {
    eng::Image* icon = Icon(ui, t);
    if (!icon) {
        KillPulse(ui, t);
        return {};
    }
    return icon->object().transform().localScale();
}

void SetIconScale(mainLevelPlayUI& ui, Tool t, eng::Vec3 s) {
    eng::Image* icon = Icon(ui, t);
    if (!icon) {
        KillPulse(ui, t);
        return;
    }
    icon->object().transform().setLocalScale(s);
}

}  // namespace game::MainMenu::tools
