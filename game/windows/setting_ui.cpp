/*
 * Fills the settings popup's outlets, chooses which buttons show from the windows open at that
 * moment, and wires taps to the handlers. The switches read their state from GlobalData at each
 * tap and hand the new value on, so the popup keeps no copy of its own. Opening adds an entry to
 * DeleteCarControl's queue, and closing lets that control look at it again. Refresh and Dispose
 * send a matching pair of messages around the popup's life.
 */
#include "game/windows/setting_ui.h"

#include "game/play/level/level_control.h"

#include "game/play/level/main_level_play_ui_ctrl.h"

#include "game/play/ads/ad_control.h"

#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game::MainMenu {

namespace {
// The window module finds windows by these strings, so they must match the class names exactly,
// odd spelling included.
constexpr const char* kLevelWindow = "mainLevelPlayUI";
constexpr const char* kStartMenu = "orignalStartUI";

gf::UIModule* Windows() {
    return gf::GameFrameEntry::HaveModule<gf::UIModule>();
}
bool IsOpen(const char* name) {
    gf::UIModule* ui = Windows();
    return ui && ui->GetUI(name) != nullptr;
}
// A failed open is logged and swallowed, so the calling handler still runs its remaining steps;
// OnBackToMainClick relies on this to report the quit. Exceptions of other types pass through.
void Open(const char* className, gf::Args args = gf::Args()) {
    gf::UIModule* ui = Windows();
    if (!ui) return;
    try {
        ui->Open("game.MainMenu", className, std::move(args));
    } catch (const gf::GameFrameException& e) {
        gf::CLog::Warning(e.what());
    }
}
void Show(eng::Button* b, bool show) {
    if (b) b->object().setActive(show);
}
// Reads the whole colour and changes only its alpha, so the image keeps its tint and its object
// stays active even when it is drawn as off.
void SetOpacity(eng::Image* img, float a) {
    if (!img) return;
    eng::Color c = img->color();
    c.a = a;
    img->setColor(c);
}
void Click() {
    AudioControl::I().PlayAudio(AudioDefine::click);
}
}  // namespace

void settingUI::InitializeComponent() {
    sound = Get<eng::Button>("sound");
    music = Get<eng::Button>("music");
    virbe = Get<eng::Button>("virbe");
    close = Get<eng::Button>("close");
    backToMain = Get<eng::Button>("backToMain");
    reStart = Get<eng::Button>("reStart");
    policy2 = Get<eng::Button>("policy2");
    userProto2 = Get<eng::Button>("userProto2");
    GDPR = Get<eng::Button>("GDPR");
    moreChooseButton = Get<eng::Button>("moreChooseButton");
    feedbackButton = Get<eng::Button>("feedbackButton");
    shareButton = Get<eng::Button>("shareButton");
    SoundOn = Get<eng::Image>("SoundOn");
    MusicOn = Get<eng::Image>("MusicOn");
    VirbeOn = Get<eng::Image>("VirbeOn");
}

void settingUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    // With neither window open both blocks are skipped, and the buttons keep the visibility they
    // were authored with.
    if (IsOpen(kLevelWindow)) {
        Show(reStart, true);
        Show(backToMain, true);
        Show(moreChooseButton, false);
        Show(feedbackButton, false);
        Show(shareButton, false);
    }
    // The start menu wins when both are open.
    if (IsOpen(kStartMenu)) {
        Show(reStart, false);
        Show(backToMain, false);
        Show(moreChooseButton, false);
        if (shareButton) sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowShare, shareButton);
        if (feedbackButton)
            sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowFeedback, feedbackButton);
    }
    DrawSwitches();
    Bind();
}

// The flag keeps a second Initialize from adding the listeners again. With two sound listeners one
// tap would turn the volume from 1 to 0 and straight back to 1.
void settingUI::Bind() {
    if (bound_) return;
    bound_ = true;
    // The listeners hold the window weakly, so a button does not keep it alive and a late tap does
    // nothing. shared_from_this needs a window already owned by a shared pointer, so this cannot
    // run in the constructor.
    std::weak_ptr<settingUI> weak = std::static_pointer_cast<settingUI>(shared_from_this());
    auto listen = [&weak](eng::Button* b, void (settingUI::*fn)()) {
        if (b)
            b->onClick.addListener([weak, fn] {
                // The locked pointer lives until the handler returns, so a handler may close this
                // window and still use its members.
                if (auto w = weak.lock()) (w.get()->*fn)();
            });
    };
    auto tap = [&weak](eng::Button* b, void (settingUI::*fn)()) {
        if (b)
            gf::UIExtension::AddClick(&b->object(), [weak, fn] {
                if (auto w = weak.lock()) (w.get()->*fn)();
            });
    };
    listen(sound, &settingUI::OnSoundClick);
    listen(music, &settingUI::OnMusicClick);
    listen(virbe, &settingUI::OnVibrationClick);
    listen(close, &settingUI::OnCloseClick);
    listen(backToMain, &settingUI::OnBackToMainClick);
    listen(reStart, &settingUI::OnRestartClick);
    tap(moreChooseButton, &settingUI::OnMoreClick);
    tap(shareButton, &settingUI::OnShareClick);
    tap(feedbackButton, &settingUI::OnFeedbackClick);
    listen(policy2, &settingUI::OnPolicyClick);
    listen(userProto2, &settingUI::OnUserProtocolClick);
    if (policy2) sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowPolicy, policy2);
    if (userProto2) sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowUserProtocol, userProto2);
    if (GDPR) sdk::BindFunctionBtn(sdk::SDKOpenFunction::GDPRUser, GDPR);
    tap(GDPR, &settingUI::OnGdprClick);
}

// Any positive volume counts as on, so 0.3 draws the same as 1; a vibration value of 0 or below
// counts as off.
void settingUI::DrawSwitches() {
    float soundValue = gf::GlobalData::SoundGameVolume();
    gf::CLog::Log("音效的值为" + std::to_string(soundValue));
    SetOpacity(SoundOn, soundValue > 0 ? 1 : 0);
    SetOpacity(MusicOn, gf::GlobalData::MusicGameVolume() > 0 ? 1 : 0);
    SetOpacity(VirbeOn, gf::GlobalData::Vibration() <= 0 ? 0 : 1);
}

// Switches between the two ends only: a volume of 0.3 goes to 0 on the first tap and to 1 on the
// next, so the old level is not restored.
void settingUI::OnSoundClick() {
    float v = gf::GlobalData::SoundGameVolume();
    gf::CLog::Log(v > 0 ? "关闭按钮" : "打开按钮");
    float n = v > 0 ? 0.0f : 1.0f;
    SetOpacity(SoundOn, n);
    gf::AudioManager::Instance().SetMusicGameVolume(gf::VoiceType::Sound, n);
    // After the switch, so the tap is heard only when sound comes on.
    Click();
}

void settingUI::OnMusicClick() {
    float n = gf::GlobalData::MusicGameVolume() > 0 ? 0.0f : 1.0f;
    SetOpacity(MusicOn, n);
    gf::AudioManager::Instance().SetMusicGameVolume(gf::VoiceType::Music, n);
    Click();
}

void settingUI::OnVibrationClick() {
    int a = gf::GlobalData::Vibration();
    SetOpacity(VirbeOn, a <= 0 ? 1 : 0);
    gf::GlobalData::SetVibration(a <= 0 ? 1 : 0);
    Click();
}

void settingUI::OnCloseClick() {
    Click();
    AdControl::I().ReportLevelContinue(LevelControl::I().CurOrderIndex());
    CloseSelf();
}

// The handler goes on after CloseAll, which can take this popup down too; the pointer locked by
// the listener in Bind keeps the object alive until the end.
void settingUI::OnBackToMainClick() {
    gf::MsgDispatcher::SendMessage("ClearCD");
    // The start menu opens after this call, since a menu opened earlier would be closed with the
    // rest.
    if (gf::UIModule* ui = Windows()) ui->CloseAll();
    Open(kStartMenu);
    Click();
    // Reports the quit and ends the pause the window took over the level.
    AdControl::I().ReportGameQuit(LevelControl::I().CurOrderIndex());
    // The board can be absent. The guide timer is reset in both branches; the popup condition and
    // the clear coroutine belong to the board and are touched only when it exists.
    if (GameControl* board = GameControl::I()) {
        board->ResetCheckNeedPopRemoveUICondition();
        WeakGuideControl::I().ResetTimer();
        board->StopClearUICoro();
    } else {
        WeakGuideControl::I().ResetTimer();
    }
}

// Passes this window's own name so that the confirmation closes it on a restart and leaves it open
// otherwise. The name must be wrapped as std::string: the receiver's any_cast does not accept a
// character pointer.
void settingUI::OnRestartClick() {
    Click();
    Open("RestarCertainUI", gf::Args::Of(std::string("settingUI")));
}

void settingUI::OnMoreClick() {
    Click();
    if (auto* sdkTools = sdk::SDKToolManager::Instance()) sdkTools->StartSettingStatic("");
}

void settingUI::OnShareClick() {
    Click();
    gf::CLog::LogByColor(eng::Color{0, 1, 0, 1}, "点击了分享");
    if (auto* users = sdk::AppUserManager::Instance()) users->ShowShareApp(0, "", "");
}

// Only the click sound; the SDK function for this button is bound separately in Initialize.
void settingUI::OnFeedbackClick() {
    Click();
}

// Adds the log line and the sound; the policy function itself is bound to the button in Bind.
void settingUI::OnPolicyClick() {
    gf::CLog::Log("用户点击隐私政策");
    Click();
}

void settingUI::OnUserProtocolClick() {
    gf::CLog::Log("用户点击用户协议");
    Click();
}

void settingUI::OnGdprClick() {
    Click();
}

void settingUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

// The pause is reported only while a level window is registered with its controller, so opening
// the settings without one reports none.
void settingUI::OpenLater() {
    DeleteCarControl::I().uiQuen.push_back(POPUIType::settingUI);
    if (MainLevelPlayUICtrl::I().mainPlayUI())
        AdControl::I().ReportLevelPause(LevelControl::I().CurOrderIndex());
}

void settingUI::CloseBefore() {
    BaseUI::CloseBefore();
    // The clear popup that waited for this one may come now.
    DeleteCarControl::I().CheckHasClearUI(POPUIType::settingUI);
}

void settingUI::Dispose() {
    BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

}  // namespace game::MainMenu
