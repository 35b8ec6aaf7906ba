// UIVideoBtn: a UI button that starts a rewarded video. It shows itself only while the SDK
// allows videos, is clickable only while a video is ready, refuses taps during its cool-downs
// (1 s per button, 5 s shared by every UIVideoBtn, both on the unscaled clock), starts the
// video through the ads manager, sends the video reports and hands the outcome to its window.
//
//   {"type": "UIVideoBtn", "fields": {"videoID": 107, "targetGraphic": "#../Image"}}
//
//   auto* btn = obj.get<sdk::UIVideoBtn>();
//   btn->AddVideoBtnEvent([](bool willPlay) { ... });     // every accepted tap, first
//   btn->AddVideoPlayCallBack([](bool ok) { if (ok) grant(); });
//
// The tap is the pointer-click handler, so a click replayed through the event system takes
// the same path. Its click event runs before the ordinary click listeners and before the
// video is asked for: a listener that moves the button out of Active stops that tap's video.
// The row's showType decides the showing: Condition buttons stay hidden until
// CheckCanShowVideo finds a video ready; the others follow the AdsVideo switch and the root
// sets them Active or ActiveNotClick as readiness changes. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/controls.h"
#include "sdk/core/video_button.h"
#include "sdk/services/ads/video_btn_data.h"
#include "sdk/services/ads/video_btn_tap.h"

namespace sdk {

// Which readiness reports a button has sent.
enum class BtnReportState { None = 0, Create = 1, Ready = 2 };

class UIVideoBtn : public eng::Button, public IQEVVideoBtn {
    ENG_COMPONENT(UIVideoBtn)
public:
    static constexpr int PlayCoolDownSeconds = video_btn::Tap::PlayCoolDownSeconds;
    static constexpr int ClickCoolDownSeconds = video_btn::Tap::ClickCoolDownSeconds;
    // A new showing within this much game time of the last one is ignored.
    static constexpr float ShowGuardSeconds = 0.5f;

    int videoID = 0;
    bool AutoCallBtnShow = true;

    void fields(eng::Fields& f) override;

    void AddVideoBtnEvent(std::function<void(bool)> callback);
    void AddVideoPlayCallBack(std::function<void(bool)> callback);
    void RemoveVideoBtnListeners();

    void SetButtonState(BtnState state) override;
    void VideoBtnShow(bool canShow) override;
    bool CheckCanShowVideo();
    void SetVideoBtnData(const std::string& name, const std::string& param1,
                         const std::string& param2);
    void ResetVideoBtnData(int id);

    BtnState ButtonState() const { return buttonState_; }
    BtnReportState ReportState() const { return btnReportState; }
    const VideoBtnManager::Row& BtnData() const { return btnData; }
    const std::string& ReportName() const { return reportName; }

    // The shared play cool-down (every UIVideoBtn), and whether it runs now.
    static bool IsPlayCoolDown() { return playCoolDown.on; }
    // Forgets the shared play cool-down, as at a fresh start.
    static void ResetPlayCoolDown() { playCoolDown = {}; }

    void onPointerClick(eng::PointerEvent& e) override;

protected:
    virtual void RefreshClickableLook(bool notClickable) { (void)notClickable; }
    virtual void PlayClickSound();
    virtual void OnSuccessWithoutReportLabel() {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SendReportEvent(const std::string& key, const std::string& label, int count);

private:
    void RefreshBtnData();
    void ReportButtonCreate();
    void ReportButtonReady();
    void ReportButtonClick();
    void StartReadyRecheck(float seconds);
    eng::Routine VideoReadyRecheckRoutine(float seconds);
    void OnVideoPlayResult(bool success);
    void ReportVideoSuccess();
    void Hide();

    BtnState buttonState_ = BtnState::Hide;
    VideoBtnManager::Row btnData;
    BtnReportState btnReportState = BtnReportState::None;
    bool isVideoOpen = true;
    std::string reportName, reportParam1, reportParam2;
    bool hasCustomReportData = false;
    double enableCoolDownEnd = 0;
    bool isDestroyed = false;
    static inline video_btn::PlayCoolDown playCoolDown;
    video_btn::Tap tap{playCoolDown};
};

}  // namespace sdk
