// ModelVideoBtn: a rewarded-video button for a scene object that is tapped as a whole (its 2D
// collider, through the world pointer's release-over-the-object notice). It works as
// UIVideoBtn (ui_video_btn.h) with these differences: it has no ordinary click listeners, its
// play cool-down is its own (shared by every ModelVideoBtn, not with UIVideoBtn), it is not
// bound to the AdsVideo switch but follows "VideoButtonStatus" ("0" hide, "1" not clickable,
// "2" active), it has no show guard, and it plays its row's sound even when that is -1.
//
//   {"type": "BoxCollider", "fields": {"size": [2, 1]}},
//   {"type": "ModelVideoBtn", "fields": {"videoID": 105}}
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/input/colliders.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "sdk/core/video_button.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "sdk/services/ads/video_btn_data.h"
#include "sdk/services/ads/video_btn_reports.h"
#include "sdk/services/ads/video_btn_tap.h"

namespace sdk {

class ModelVideoBtn : public eng::Component, public eng::MouseHandler, public IQEVVideoBtn {
    ENG_COMPONENT(ModelVideoBtn)
public:
    static constexpr int PlayCoolDownSeconds = video_btn::Tap::PlayCoolDownSeconds;
    static constexpr int ClickCoolDownSeconds = video_btn::Tap::ClickCoolDownSeconds;

    bool UseThisMousDwon = true;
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
    // The tap: cool-downs, click reports and event, then the video while Active.
    void ClickVideoBtn();

    BtnState ButtonState() const { return buttonState_; }
    const VideoBtnManager::Row& BtnData() const { return btnData; }
    static bool IsPlayCoolDown() { return playCoolDown.on; }
    static void ResetPlayCoolDown() { playCoolDown = {}; }

    void onTapRelease() override;

protected:
    virtual void OnAwake() {}
    virtual void PlayClickSound();
    virtual void OnStart() {}
    virtual void OnSuccessWithoutReportLabel() {}
    virtual void OnObjectClick() {}
    virtual void RefreshClickableLook(bool notClickable) { (void)notClickable; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    BtnReportState btnReportState = BtnReportState::None;

private:
    void OnVideoButtonStatus(const gf::Args& args);
    void ReportButtonCreate();
    void ReportButtonReady();
    eng::Routine VideoReadyRecheckRoutine(float seconds);
    void OnVideoPlayResult(bool success);
    void Hide();
    video_btn::ReportNames Names() const { return {reportName, reportParam1, reportParam2}; }

    BtnState buttonState_ = BtnState::Hide;
    VideoBtnManager::Row btnData;
    bool isVideoOpen = true;
    std::string reportName, reportParam1, reportParam2;
    bool hasCustomReportData = false;
    static inline video_btn::PlayCoolDown playCoolDown;
    video_btn::Tap tap{playCoolDown};
    gf::MsgDispatcher::EventHandler statusHandler;
};

}  // namespace sdk
