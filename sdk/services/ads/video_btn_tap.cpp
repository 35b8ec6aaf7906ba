/*
 * Gates taps on a video button with two cool-downs, asks the ads manager for the video and passes
 * the outcome back to the button. Accept admits a tap, Play starts the video, and Update has to
 * keep running, because it alone clears a cool-down whose time is up. The play cool-down is held
 * by reference, so one Play blocks Accept in each Tap bound to the same PlayCoolDown, while the
 * click cool-down belongs to a single Tap.
 */
#include "sdk/services/ads/video_btn_tap.h"

#include <fmt/format.h>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "sdk/services/ads/ads_manager.h"

namespace sdk::video_btn {

namespace {

double Now() {
    return eng::time().unscaledTime;
}

}  // namespace

void Tap::AddBtnEvent(std::function<void(bool)> callback) {
    if (!btnEvent_) btnEvent_ = std::make_unique<VideoBtnEvent>();
    btnEvent_->addListener(std::move(callback));
}

void Tap::AddPlayCallBack(std::function<void(bool)> callback) {
    if (!playEvent_) playEvent_ = std::make_unique<VideoBtnEvent>();
    playEvent_->addListener(std::move(callback));
}

void Tap::RemoveListeners() {
    if (btnEvent_) btnEvent_->removeAllListeners();
    if (playEvent_) playEvent_->removeAllListeners();
}

void Tap::ResetListeners() {
    btnEvent_.reset();
    playEvent_.reset();
}

bool Tap::Accept() {
    if (play_.on) {
        gf::CLog::Log(gf::LogTAG::GameTAG1,
                      fmt::format("目前正处于视频播放CD中:{}", float(play_.end - Now())));
        return false;
    }
    if (clickCoolDown_) {
        gf::CLog::Log(gf::LogTAG::GameTAG1,
                      fmt::format("目前正处于视频点击CD中{}", float(clickCoolDownEnd_ - Now())));
        return false;
    }
    // Refused taps return before this point, so rapid tapping does not prolong the wait. A tap
    // accepted at 10.0 sets the end to 11.0, and the first Update past 11.0 lets the next one in.
    clickCoolDown_ = true;
    clickCoolDownEnd_ = Now() + ClickCoolDownSeconds;
    return true;
}

void Tap::InvokeBtnEvent(bool willPlay) {
    if (btnEvent_) btnEvent_->invoke(willPlay);
}

void Tap::Play(const ReportNames& names, const VideoBtnManager::Row& row,
               std::function<bool(bool success)> deliver) {
    play_.on = true;
    play_.end = Now() + PlayCoolDownSeconds;
    ReportPlay(names);
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // The callback holds its own copies of names, row and deliver and does not capture this, so it
    // can run after the Tap is gone.
    ads->ShowVide(row->videFlag(),
                  [names, row, deliver = std::move(deliver)](const std::string&, bool success) {
                      if (deliver(success)) return;
                      if (success)
                          ReportSuccess(names, *row);
                      else
                          ReportFail(names);
                  });
}

void Tap::InvokePlayResult(bool success) {
    if (playEvent_) playEvent_->invoke(success);
}

void Tap::Update() {
    const double now = Now();
    if (clickCoolDown_ && now > clickCoolDownEnd_) clickCoolDown_ = false;
    if (play_.on && now > play_.end) play_.on = false;
}

}  // namespace sdk::video_btn
