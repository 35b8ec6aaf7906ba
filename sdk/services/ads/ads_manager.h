// AdsManager: the SDK layer's advertising component on the SDK root. It shows rewarded videos,
// interstitials and the banner through the three-way route (dispatch.h) and turns the native
// answers into callbacks and bus events.
//
//   sdk::AdsManager::Instance()->ShowVide(sdk::VideFlag::Flag2,
//       [](const std::string& flag, bool ok) { if (ok) revive(); });
//   sdk::AdsManager::Instance()->ShowInterstNew("ComOrderInsertAD", false);
//
// Rewarded video: a request within 4 s (unscaled) of the last accepted one is refused
// silently, but its callback still replaces the stored one; an accepted request waits 0.2 s of
// real time, sends "GF_ShowAdsVideo" and asks the native side to show the video. The native
// answer afterVideo {"videoFlag","result"} ("0" is success) sends "GF_AdsPlayCallBack" with
// the success and calls the stored callback, which stays stored. setVideoButtonStatus
// {"status"} switches the video buttons ("2" ready) and sends "VideoButtonStatus".
//
// Interstitials: none before FirstInterstTimes seconds of app use; kind "0" ordinary, "1"
// timed. With IsPauseGame and a ready interstitial the game stands still (time scale 0, UI
// input off) for 0.5 s of real time. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/handler.h"
#include "sdk/core/service_links.h"
#include "sdk/services/ads/ads_ops.h"
#include "sdk/services/report/report_manager.h"

namespace eng {
class Object;
}

namespace sdk {

class AdsManager : public eng::Component, public AdsRootLink, public AdsGameNameTarget {
    ENG_COMPONENT(AdsManager)
public:
    using VideoCallback = std::function<void(const std::string& flag, bool success)>;
    using InterstPlayHandler = gf::Handler<void(bool)>;
    using InterstCloseHandler = gf::Handler<void()>;

    static constexpr float VideoLockSeconds = 4.0f;
    static constexpr float VideoWaitSeconds = 0.2f;
    static constexpr float InterstPauseSeconds = 0.5f;

    static AdsManager* Instance() { return s_instance; }

    std::string GameName = "SDKTest";
    bool IsOpenAdsRepory = false;
    float FirstInterstTimes = 0;
    // Unscaled time before which a new rewarded-video request is refused.
    double ShowVideoInterval = 0;

    // Rewarded video.
    void ShowVide(VideFlag videFlag, VideoCallback CallBack);
    bool isVideoReady() override;
    bool IsCanShowVideo() override;
    int GetDrawVideoButtonStatusStatic() override;
    void ShowDrawVideoStatic() override;
    bool IsCustomVideoReadyStatic(int flag);
    void RequestVideoStatic(int flag);
    void ShowVideoStatic(int flag);

    // Interstitials and banner.
    void ShowInterstNew(const std::string& interName, bool IsPauseGame);
    void ShowTimerInterst(const std::string& interName, bool IsPauseGame);
    void ShowInterst(bool IsPauseGame);
    bool IsCanShowInters() { return IsCanShowInters("0"); }
    bool IsCanShowTimerInters() { return IsCanShowInters("1"); }
    bool IsCanShowInters(const std::string& mtype);
    void SetFirstInterstTimes(float tiems) { FirstInterstTimes = tiems; }
    void AddInterstPlayCallBack(InterstPlayHandler handler);
    void RemoveInterstPlayCallBack(const InterstPlayHandler& handler);
    void AddInterstCloseCallBack(InterstCloseHandler handler);
    void RemoveInterstCloseCallBack(const InterstCloseHandler& handler);
    void ShowBanner(int Pos, bool filterHighMemorySDK) {
        ShowBannerStatic(Pos, filterHighMemorySDK);
    }
    void HideBanner() { HideBannerStatic(); }
    bool ShowInterstitialResult(const std::string& game, const std::string& interName,
                                const std::string& mtype);
    bool IsInterstitialReadyStatic(const std::string& game, const std::string& mtype);

    // Feed ads (feed_ads.cpp): a native advert drawn over a window's placeholder, a root
    // rectangle with a picture area, a footer and a loading indicator. The older layout finds
    // the parts by child name ("PictureRect", "FooterRect", "PictureRect/PictureMask",
    // "SnowflakeImg"); the newer one takes them from the root's outlets (the same names and
    // "afterAd"). A show returns the native widget id, or -1 when nothing was requested.
    std::array<int, 3> TitleColor{}, ActionBackgroundColor{}, ActionColor{};
    int InformationFlowscene = 2;
    int InformationFlowID = 99;
    bool isUseNewInfoFlow = false;
    int currInformationFlowId = -1;
    eng::Ref<eng::RectTransform> LstInformationFlowRoot;

    void SetInformationFlowUIColor(int titleColorR, int titleColorG, int titleColorB,
                                   int actionBackgroundColorR, int actionBackgroundColorG,
                                   int actionBackgroundColorB, int actionColorR, int actionColorG,
                                   int actionColorB);
    int ShowInformationFlow(eng::RectTransform* InformationFlowRoot);
    int ShowInformationFlowNew(eng::RectTransform* InformationFlowRoot, int SceneId);
    void RemoveInformationFlow(int id);
    // A screen rectangle {x, y, width, height} from top-left, bottom-left, top-right and
    // bottom-right points of a bottom-origin screen: top-origin pixels, truncated.
    static std::array<int, 4> CalculationPlatformRect(const std::array<eng::Vec2, 4>& points,
                                                      float screenHeight);

    // The remaining native operations, generated from the list (three-way route).
    SDK_ADS_OPS(SDK_ADS_DECL)

    // Native answers (also reachable by message name on the root object).
    void afterVideo(const std::string& data);
    void setVideoButtonStatus(const std::string& data);
    void showInterstitialResult(const std::string& data);
    void showInterstitialClose();
    void requestGameOverBigAdsCallback(const std::string& data);

    // Links the root and the report manager use.
    void NotifyScreenSizeChanged() override;
    void SetIsOpenAdsRepory(bool on) override { IsOpenAdsRepory = on; }
    void VideoBtnResetLoaded() override;
    void SetAdsGameName(const std::string& name) override { GameName = name; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    eng::Routine ShowVideoSequence(int flag, VideoCallback callback);
    eng::Routine Wait05();
    eng::Routine RelayoutInformationFlow();
    int RequestInformationFlow(eng::RectTransform& root, eng::RectTransform& picture,
                               eng::RectTransform& footer, int scene);
    bool CheckCanShowInterst();
    void showTyped(const std::string& interName, bool IsPauseGame, const char* mtype);

    static inline AdsManager* s_instance = nullptr;
    VideoCallback videoPlayAction;
    std::vector<InterstPlayHandler> m_InterstPlayCallBack;
    std::vector<InterstCloseHandler> m_InterstCloseCallBack;
    eng::Ref<eng::Object> eventSystem;
};

}  // namespace sdk
