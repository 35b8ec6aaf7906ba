/*
 * Drives the UI form of the video button on top of the engine's Button. Awake loads the switch,
 * row and report names through RefreshBtnData; enabling reports the showing, and start binds the
 * button to the AdsVideo switch. A click passes the pointer checks and the Tap helper, then runs
 * the listeners, and plays a video only in the Active state. The answer comes back to
 * OnVideoPlayResult, which reports it and then tells the play listeners. Overrides of Button's
 * lifecycle methods call the base version too.
 */
#include "sdk/services/ads/ui_video_btn.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/ads/video_btn_reports.h"

namespace sdk {

namespace {

double GameTime() {
    return eng::time().time;
}

}  // namespace

void UIVideoBtn::fields(eng::Fields& f) {
    Button::fields(f);
    f.field("videoID", videoID);
    f.field("AutoCallBtnShow", AutoCallBtnShow);
}

void UIVideoBtn::AddVideoBtnEvent(std::function<void(bool)> callback) {
    tap.AddBtnEvent(std::move(callback));
}

void UIVideoBtn::AddVideoPlayCallBack(std::function<void(bool)> callback) {
    tap.AddPlayCallBack(std::move(callback));
}

void UIVideoBtn::RemoveVideoBtnListeners() {
    tap.RemoveListeners();
}

void UIVideoBtn::SetButtonState(BtnState state) {
    // Without a row the call changes nothing, so the state keeps its earlier value, which is Hide
    // on a new button.
    if (!btnData) return;
    buttonState_ = state;
    switch (state) {
        case BtnState::Active:
            RefreshClickableLook(false);
            // Only a pending Create leads to a Ready report, so repeated Active calls from the
            // root send it once per cycle.
            if (btnReportState == BtnReportState::Create) ReportButtonReady();
            break;
        case BtnState::ActiveNotClick:
            RefreshClickableLook(true);
            break;
        case BtnState::Hide:
            Hide();
            break;
    }
}

void UIVideoBtn::VideoBtnShow(bool canShow) {
    video_btn::ReportShow({reportName, reportParam1, reportParam2}, canShow);
}

void UIVideoBtn::SetVideoBtnData(const std::string& name, const std::string& param1,
                                 const std::string& param2) {
    reportName = name;
    reportParam1 = param1;
    reportParam2 = param2;
    hasCustomReportData = true;
}

void UIVideoBtn::ResetVideoBtnData(int id) {
    if (id == videoID) {
        gf::CLog::Log(gf::LogTAG::GameTAG1, fmt::format("设置的ID与已有的ID是一样的=[{}]", id));
        return;
    }
    videoID = id;
    RefreshBtnData();
    if (!isVideoOpen || !btnData) Hide();
}

bool UIVideoBtn::CheckCanShowVideo() {
    // The switch is read afresh on every call, so the answer follows a switch that changed after
    // awake.
    RefreshBtnData();
    if (!isVideoOpen || !btnData) return false;
    if (btnData->ShowType() != BtnShowType::Condition) return true;
    ReportButtonCreate();
    const bool ready = IsOpen(SDKOpenFunction::VideoIsReady, true);
    object().setActive(ready);
    // Set directly and not through SetButtonState, so RefreshClickableLook is not called here.
    buttonState_ = ready ? BtnState::Active : BtnState::ActiveNotClick;
    if (ready) ReportButtonReady();
    return ready;
}

void UIVideoBtn::awake() {
    Button::awake();
    RefreshBtnData();
    if (!btnData || btnData->ShowType() == BtnShowType::Condition) Hide();
}

void UIVideoBtn::onEnable() {
    Button::onEnable();
    // With a showing at 10.0 the guard ends at 10.5: enabling again at 10.3 returns before any
    // report or recheck, and at 10.5 it counts as new. A refused showing does not extend the
    // guard, and the initial 0 lets the first one through.
    if (GameTime() < enableCoolDownEnd) {
        gf::CLog::Log(gf::LogTAG::GameTAG1, "激励视频多次激活，CD未好");
        return;
    }
    enableCoolDownEnd = GameTime() + ShowGuardSeconds;
    if (isVideoOpen && btnData) {
        if (AutoCallBtnShow) VideoBtnShow(true);
        if (btnData->ShowType() != BtnShowType::Condition) StartReadyRecheck(1);
        return;
    }
    Hide();
}

void UIVideoBtn::start() {
    Button::start();
    if (isVideoOpen && btnData) {
        if (btnData->ShowType() != BtnShowType::Condition) {
            // Only switch-driven buttons are bound, since Condition buttons wait for
            // CheckCanShowVideo. The readiness check comes after the binding; until some call
            // makes the state Active, a tap plays no video.
            BindFunctionBtn(SDKOpenFunction::AdsVideo, this);
            QEVSDKManager::Instance().CheckVideoIsReady();
        }
        return;
    }
    Hide();
}

void UIVideoBtn::update() {
    Button::update();
    tap.Update();
}

void UIVideoBtn::onDestroy() {
    // Set first, so that a video result arriving from here on starts no routine on this button.
    isDestroyed = true;
    Button::onDestroy();
    tap.ResetListeners();
}

void UIVideoBtn::onPointerClick(eng::PointerEvent& e) {
    // Button::onPointerClick is not called, so the conditions are tested here and onClick is
    // invoked by hand further down. That way a tap refused by the cool-downs never reaches the
    // ordinary listeners.
    if (e.button != eng::InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    if (!btnData) return;
    // Played before the cool-down check, so refused taps sound too.
    PlayClickSound();
    if (!tap.Accept()) return;
    ReportButtonClick();
    tap.InvokeBtnEvent(buttonState_ == BtnState::Active);
    onClick.invoke();
    if (buttonState_ != BtnState::Active) return;
    // The answer may come after the button is gone: its reports still go out then.
    tap.Play({reportName, reportParam1, reportParam2}, btnData,
             [self = eng::Ref<UIVideoBtn>(this)](bool success) {
                 auto* button = self.get();
                 if (button) button->OnVideoPlayResult(success);
                 return button != nullptr;
             });
}

void UIVideoBtn::PlayClickSound() {
    if (btnData) video_btn::PlaySound(*btnData, false);
}

void UIVideoBtn::SendReportEvent(const std::string& key, const std::string& label, int count) {
    if (auto* reports = ReportManager::Instance()) reports->ReportEvent(key, label, count);
}

// Names given through SetVideoBtnData must survive a refresh, so the whole lookup is then skipped
// and btnData keeps what it holds. An unknown id clears btnData but leaves the earlier names in
// place.
void UIVideoBtn::RefreshBtnData() {
    isVideoOpen = IsOpen(SDKOpenFunction::AdsVideo);
    if (hasCustomReportData) return;
    btnData = VideoBtnManager::GetVideoBtnData(videoID);
    if (!btnData) return;
    reportName = btnData->ReportLable;
    reportParam1 = btnData->Video_param1;
    reportParam2 = btnData->Video_param2;
}

void UIVideoBtn::ReportButtonCreate() {
    video_btn::TrackVideo(1);
    btnReportState = BtnReportState::Create;
}

void UIVideoBtn::ReportButtonReady() {
    video_btn::TrackVideo(2);
    btnReportState = BtnReportState::Ready;
}

void UIVideoBtn::ReportButtonClick() {
    video_btn::ReportClick({reportName, reportParam1, reportParam2});
}

void UIVideoBtn::StartReadyRecheck(float seconds) {
    startRoutine(VideoReadyRecheckRoutine(seconds));
}

eng::Routine UIVideoBtn::VideoReadyRecheckRoutine(float seconds) {
    co_await eng::wait::seconds(seconds);
    ReportButtonCreate();
    if (IsOpen(SDKOpenFunction::VideoIsReady)) ReportButtonReady();
}

void UIVideoBtn::OnVideoPlayResult(bool success) {
    // A MultipleShow button begins a new cycle after each video, failed ones included: the state
    // returns to None, and Create and perhaps Ready follow a second later. A SingleShow button
    // keeps its report state.
    if (btnData && btnData->ShowType() == BtnShowType::MultipleShow) {
        btnReportState = BtnReportState::None;
        if (!isDestroyed && object().activeInHierarchy()) StartReadyRecheck(1);
    }
    if (success)
        ReportVideoSuccess();
    else
        video_btn::ReportFail({reportName, reportParam1, reportParam2});
    // Called after the reports, so whatever a listener does to the button cannot affect them.
    tap.InvokePlayResult(success);
}

void UIVideoBtn::ReportVideoSuccess() {
    if (!btnData) return;
    if (!video_btn::ReportSuccess({reportName, reportParam1, reportParam2}, *btnData))
        OnSuccessWithoutReportLabel();
}

void UIVideoBtn::Hide() {
    object().setActive(false);
}

}  // namespace sdk
