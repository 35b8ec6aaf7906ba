// The tap both kinds of rewarded-video button share (UIVideoBtn, ModelVideoBtn): the click and
// play-result listeners, the cool-downs on the unscaled clock and asking the ads manager for
// the video. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "sdk/services/ads/video_btn_data.h"
#include "sdk/services/ads/video_btn_reports.h"

namespace sdk::video_btn {

// A play cool-down, shared by every button of one kind.
struct PlayCoolDown {
    bool on = false;
    double end = 0;
};

class Tap {
public:
    static constexpr int PlayCoolDownSeconds = 5;
    static constexpr int ClickCoolDownSeconds = 1;

    explicit Tap(PlayCoolDown& shared) : play_(shared) {}

    void AddBtnEvent(std::function<void(bool)> callback);
    void AddPlayCallBack(std::function<void(bool)> callback);
    void RemoveListeners();
    // Drops both events with their listeners, as the button goes.
    void ResetListeners();

    // False, with a log line, while a cool-down refuses the tap; else the click cool-down starts.
    bool Accept();
    void InvokeBtnEvent(bool willPlay);
    // Starts the shared play cool-down, sends the play report and asks for the video. deliver
    // hands the outcome to the button and says false when the button is gone; the reports of
    // the outcome still go out then.
    void Play(const ReportNames& names, const VideoBtnManager::Row& row,
              std::function<bool(bool success)> deliver);
    void InvokePlayResult(bool success);
    // Ends the cool-downs whose time is up.
    void Update();

private:
    PlayCoolDown& play_;
    std::unique_ptr<VideoBtnEvent> btnEvent_;
    std::unique_ptr<VideoBtnEvent> playEvent_;
    bool clickCoolDown_ = false;
    double clickCoolDownEnd_ = 0;
};

}  // namespace sdk::video_btn
