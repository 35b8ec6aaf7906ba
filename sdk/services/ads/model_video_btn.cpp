/*
 * Runs the life of a scene-object video button, from its table row to the outcome of its video.
 * Awake reads the AdsVideo switch and the row, enabling sends the show report and schedules the
 * readiness reports, and start subscribes to status messages and sets the first state. A tap goes
 * through the shared Tap helper, which accepts or refuses it, runs the listeners and plays the
 * video; the answer returns to OnVideoPlayResult. buttonState_ decides whether a tap may play,
 * while btnReportState separately tracks which readiness report went out last.
 */
#include "sdk/services/ads/model_video_btn.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/services/ads/ads_manager.h"

namespace sdk {

void ModelVideoBtn::fields(eng::Fields& f) {
    f.field("UseThisMousDwon", UseThisMousDwon);
    f.field("videoID", videoID);
    f.field("AutoCallBtnShow", AutoCallBtnShow);
}

void ModelVideoBtn::AddVideoBtnEvent(std::function<void(bool)> callback) {
    tap.AddBtnEvent(std::move(callback));
}

void ModelVideoBtn::AddVideoPlayCallBack(std::function<void(bool)> callback) {
    tap.AddPlayCallBack(std::move(callback));
}

void ModelVideoBtn::RemoveVideoBtnListeners() {
    tap.RemoveListeners();
}

void ModelVideoBtn::SetButtonState(BtnState state) {
    buttonState_ = state;
    switch (state) {
        case BtnState::Active:
            RefreshClickableLook(false);
            // Ready is sent only as the step after Create, so a second Active in a row does not
            // report it again.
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

void ModelVideoBtn::VideoBtnShow(bool canShow) {
    video_btn::ReportShow(Names(), canShow);
}

// Other show types only get an answer here; a Condition button is also shown or hidden by it. With
// no video ready the object goes inactive, the state becomes ActiveNotClick and the report stays
// at Create, so a later SetButtonState(Active) sends the Ready report.
bool ModelVideoBtn::CheckCanShowVideo() {
    if (!isVideoOpen || !btnData) return false;
    if (btnData->ShowType() != BtnShowType::Condition) return true;
    ReportButtonCreate();
    const bool ready = IsOpen(SDKOpenFunction::VideoIsReady, true);
    object().setActive(ready);
    buttonState_ = ready ? BtnState::Active : BtnState::ActiveNotClick;
    if (ready) ReportButtonReady();
    return ready;
}

void ModelVideoBtn::SetVideoBtnData(const std::string& name, const std::string& param1,
                                    const std::string& param2) {
    reportName = name;
    reportParam1 = param1;
    reportParam2 = param2;
    hasCustomReportData = true;
}

void ModelVideoBtn::ResetVideoBtnData(int id) {
    if (id == videoID) {
        gf::CLog::Log(gf::LogTAG::GameTAG1, fmt::format("设置的ID与已有的ID是一样的=[{}]", id));
        return;
    }
    videoID = id;
    isVideoOpen = IsOpen(SDKOpenFunction::AdsVideo);
    btnData = VideoBtnManager::GetVideoBtnData(videoID);
    if (!isVideoOpen || !btnData) Hide();
}

void ModelVideoBtn::onTapRelease() {
    // The flag turns off only this pointer path; ClickVideoBtn can still be called directly.
    if (!UseThisMousDwon) return;
    eng::log::info("点击OnMouseDown");
    OnObjectClick();
    ClickVideoBtn();
}

void ModelVideoBtn::ClickVideoBtn() {
    if (!btnData) return;
    // The sound comes before the cool-down check, so a refused tap is still heard.
    PlayClickSound();
    if (!tap.Accept()) return;
    video_btn::ReportClick(Names());
    tap.InvokeBtnEvent(buttonState_ == BtnState::Active);
    // The state is read again because a listener of the event just invoked may have changed it.
    if (buttonState_ != BtnState::Active) return;
    // The answer comes later, so the lambda holds an eng::Ref and looks the button up then. Its
    // result tells the tap whether the button was still there to handle the outcome.
    tap.Play(Names(), btnData, [self = eng::Ref<ModelVideoBtn>(this)](bool success) {
        auto* button = self.get();
        if (button) button->OnVideoPlayResult(success);
        return button != nullptr;
    });
}

void ModelVideoBtn::PlayClickSound() {
    if (btnData) video_btn::PlaySound(*btnData, true);
}

void ModelVideoBtn::awake() {
    isVideoOpen = IsOpen(SDKOpenFunction::AdsVideo);
    if (!hasCustomReportData) {
        btnData = VideoBtnManager::GetVideoBtnData(videoID);
        if (btnData) {
            reportName = btnData->ReportLable;
            reportParam1 = btnData->Video_param1;
            reportParam2 = btnData->Video_param2;
        }
    }
    OnAwake();
    if (!btnData || btnData->ShowType() == BtnShowType::Condition) Hide();
}

void ModelVideoBtn::onEnable() {
    if (isVideoOpen && btnData) {
        if (AutoCallBtnShow) VideoBtnShow(true);
        // Condition buttons are left out because CheckCanShowVideo sends their readiness reports.
        if (btnData->ShowType() != BtnShowType::Condition)
            startRoutine(VideoReadyRecheckRoutine(1));
        return;
    }
    Hide();
}

void ModelVideoBtn::start() {
    // The handler is kept in a member because onDestroy needs it to unsubscribe. It captures this,
    // so it must not stay registered longer than the component lives.
    statusHandler = gf::MsgDispatcher::EventHandler(
        [this](const gf::Args& args) { OnVideoButtonStatus(args); });
    gf::MsgDispatcher::AddEventListener("VideoButtonStatus", statusHandler);
    SetButtonState(IsOpen(SDKOpenFunction::VideoIsReady, true) ? BtnState::Active
                                                               : BtnState::ActiveNotClick);
    OnStart();
}

void ModelVideoBtn::update() {
    tap.Update();
}

void ModelVideoBtn::onDestroy() {
    // The handler is empty when start never ran, and then there is nothing to remove.
    if (statusHandler) gf::MsgDispatcher::RemoveEventListener("VideoButtonStatus", statusHandler);
    statusHandler = {};
    tap.ResetListeners();
}

void ModelVideoBtn::OnVideoButtonStatus(const gf::Args& args) {
    const auto status = args.Size() > 0 ? args.Get<std::string>(0) : std::nullopt;
    // A message without arguments or without a string first is ignored, and so is any text other
    // than the three below.
    if (!status) return;
    if (*status == "0") {
        SetButtonState(BtnState::Hide);
    } else if (*status == "1") {
        buttonState_ = BtnState::ActiveNotClick;
        RefreshClickableLook(true);
    } else if (*status == "2") {
        SetButtonState(BtnState::Active);
    }
}

void ModelVideoBtn::ReportButtonCreate() {
    video_btn::TrackVideo(1);
    btnReportState = BtnReportState::Create;
}

void ModelVideoBtn::ReportButtonReady() {
    video_btn::TrackVideo(2);
    btnReportState = BtnReportState::Ready;
}

// Starts a new report cycle after the delay. When no video is ready yet the cycle stops at Create,
// and SetButtonState(Active) completes it later.
eng::Routine ModelVideoBtn::VideoReadyRecheckRoutine(float seconds) {
    co_await eng::wait::seconds(seconds);
    ReportButtonCreate();
    if (IsOpen(SDKOpenFunction::VideoIsReady)) ReportButtonReady();
}

void ModelVideoBtn::OnVideoPlayResult(bool success) {
    if (btnData && btnData->ShowType() == BtnShowType::MultipleShow) {
        btnReportState = BtnReportState::None;
        // An inactive object starts no routine here; its next onEnable does.
        if (object().activeInHierarchy()) startRoutine(VideoReadyRecheckRoutine(1));
    }
    if (success) {
        if (btnData && !video_btn::ReportSuccess(Names(), *btnData)) OnSuccessWithoutReportLabel();
    } else {
        video_btn::ReportFail(Names());
    }
    // Listeners run last, when the reports are out and the report state is already reset.
    tap.InvokePlayResult(success);
}

void ModelVideoBtn::Hide() {
    object().setActive(false);
}

}  // namespace sdk
