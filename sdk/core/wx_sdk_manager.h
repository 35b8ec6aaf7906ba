// The WeChat mini-game host's advertising, event, share, online-parameter, toast and account
// calls: WXSdkManager forwards each to the handler the host build supplies (WXSdkHandler) and
// does nothing (or answers nothing) without one.
//
//   class HostAds : public sdk::WXSdkHandler { ... };
//   sdk::WXSdkManager wx;
//   wx.Init(std::make_shared<HostAds>());
//   wx.OnNewEventOnlyOnce("first_open", "{}");   // sent once per game, kept in the SDK cache
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/value_text.h"

namespace sdk {

// One entry of the list given to CreateBanner, which hands the whole list to the handler
// unchanged. The fields are neither checked nor completed on the way, so zeros left in them reach
// the host build as zeros.
struct WXCreateBannerAdParam {
    struct Style {
        int left = 0, top = 0, width = 0, height = 0;
    };
    std::string adUnitId;
    int adIntervals = 0;
    int FixedHeight = 0;
    Style style;
};

struct WXCreateInterstitialAdParam {
    std::string adUnitId;
};

struct WXCreateRewardedVideoAdParam {
    std::string adUnitId;
    // Off unless the caller sets it; the manager passes it on without acting on it.
    bool multiton = false;
};

// The numeric values are written out, so reordering the names does not change them.
enum class WXEnvVersion { develop = 0, trial = 1, release = 2 };
// Passed through ReportEventCount to the handler, which alone decides what each kind means.
enum class WxReportType { Time = 0, Count = 1 };

struct WXAccountInfo {
    struct MiniProgram {
        std::string appId;
        // A record the handler leaves unfilled reads as develop, not as release, so code that
        // tests for release must have this field set.
        WXEnvVersion envVersion = WXEnvVersion::develop;
        std::string version;
    };
    struct Plugin {
        std::string appId;
        std::string version;
    };
    MiniProgram miniProgram;
    Plugin plugin;
};

// What a host build implements. Every call is pure virtual except Login, so adding another pure
// one breaks the build of each handler until it is implemented there.
class WXSdkHandler {
public:
    virtual ~WXSdkHandler() = default;
    virtual void Update() = 0;
    virtual void CreateBanner(const std::vector<WXCreateBannerAdParam>& AdParam) = 0;
    virtual void CreateInterstitial(const std::vector<WXCreateInterstitialAdParam>& AdParam) = 0;
    virtual void CreateVideo(const std::vector<WXCreateRewardedVideoAdParam>& AdParam) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    // The callback arrives by value, so the handler can keep it until the video ends, after
    // ShowVideo has returned.
    virtual void ShowVideo(std::function<void(const std::string&, bool)> callback) = 0;
    virtual bool AdsIsReady() = 0;
    virtual void ReportEventNow(const std::string& eventStr, const std::string& labelStr) = 0;
    virtual void ReportEventCount(const std::string& eventStr, const std::string& labelStr,
                                  WxReportType type) = 0;
    virtual void OnNewEvent(const std::string& eventId, const std::string& jsonProperties) = 0;
    virtual void ShareAppMessage(const std::string& title, const std::string& imgURL) = 0;
    // An empty optional means that there is no value; an empty string is an answer of its own.
    virtual OptString GetOnlineConfigParams(const std::string& paramKey) = 0;
    virtual void ShowToast(const std::string& msg) = 0;
    virtual std::optional<WXAccountInfo> GetAccountInfoSync() = 0;
    // A host without accounts need not override this. The default never runs the callback, so a
    // caller must not depend on an answer.
    virtual void Login(int inOrOut, std::function<void(int, const std::string&)> callback) {
        (void)inOrOut;
        (void)callback;
    }
};

// Holds no state besides the handler, so every call acts on whichever handler is set at that
// moment.
class WXSdkManager {
public:
    // May be called again: the new handler replaces the old one, which lives on only while someone
    // else shares it. A null pointer brings back the state without a handler.
    void Init(std::shared_ptr<WXSdkHandler> handler) { adsHandler = std::move(handler); }

    void CreateBanner(const std::vector<WXCreateBannerAdParam>& AdParam);
    void CreateInterstitial(const std::vector<WXCreateInterstitialAdParam>& AdParam);
    void CreateVideo(const std::vector<WXCreateRewardedVideoAdParam>& AdParam);
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    // Without a handler the callback is discarded without being run, so a caller that waits for it
    // should ask AdsIsReady first.
    void ShowVideo(std::function<void(const std::string&, bool)> callback);
    // The manager has no tick of its own: the handler's Update runs when the manager's owner calls
    // this.
    void Update();
    void ReportEventNow(const std::string& eventStr, const std::string& labelStr);
    void ReportEventCount(const std::string& eventStr, const std::string& labelStr,
                          WxReportType type);
    // Sends on every call; OnNewEventOnlyOnce is the variant that remembers its ids.
    void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    void ShareAppMessage(const std::string& title, const std::string& imgURL);
    void ShowToast(const std::string& msg);
    // Like ShowVideo, it drops the callback unrun when no handler is set.
    void Login(int inOrOut, std::function<void(int, const std::string&)> callback);
    // The answer is empty both without a handler and when the handler has no value, and the caller
    // cannot tell which.
    OptString GetOnlineConfigParams(const std::string& paramKey);
    std::optional<WXAccountInfo> GetAccountInfoSync();
    // Without a handler: the warning "微信广告实例未初始化" and false.
    bool AdsIsReady();
    // Once per game: the key is kept in the SDK cache (also without a handler).
    void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);

private:
    // Shared, so the host build may keep its own pointer to the handler and go on using it.
    std::shared_ptr<WXSdkHandler> adsHandler;
};

}  // namespace sdk
