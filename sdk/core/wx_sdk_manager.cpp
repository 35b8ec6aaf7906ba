/*
 * Passes the game's host calls to the one stored handler and falls back to doing nothing or to an
 * empty answer while there is none. The once-only event takes the same route, but first consults
 * the key cache found through the SDK root.
 */
#include "sdk/core/wx_sdk_manager.h"

#include "framework/data/clog.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/service_links.h"

namespace sdk {

// Fits calls without a result only; those that answer something are written out below because they
// need a fallback value. PARAMS and ARGS come in their own parentheses, so commas inside them do
// not split the macro's arguments.
#define SDK_WX_FORWARD(Name, PARAMS, ARGS)     \
    void WXSdkManager::Name PARAMS {           \
        if (adsHandler) adsHandler->Name ARGS; \
    }
SDK_WX_FORWARD(CreateBanner, (const std::vector<WXCreateBannerAdParam>& AdParam), (AdParam))
SDK_WX_FORWARD(CreateInterstitial, (const std::vector<WXCreateInterstitialAdParam>& AdParam),
               (AdParam))
SDK_WX_FORWARD(CreateVideo, (const std::vector<WXCreateRewardedVideoAdParam>& AdParam), (AdParam))
SDK_WX_FORWARD(ShowBanner, (), ())
SDK_WX_FORWARD(HideBanner, (), ())
SDK_WX_FORWARD(ShowInterstitial, (), ())
SDK_WX_FORWARD(ShowVideo, (std::function<void(const std::string&, bool)> callback),
               (std::move(callback)))
SDK_WX_FORWARD(Update, (), ())
SDK_WX_FORWARD(ReportEventNow, (const std::string& eventStr, const std::string& labelStr),
               (eventStr, labelStr))
SDK_WX_FORWARD(ReportEventCount,
               (const std::string& eventStr, const std::string& labelStr, WxReportType type),
               (eventStr, labelStr, type))
SDK_WX_FORWARD(OnNewEvent, (const std::string& eventId, const std::string& jsonProperties),
               (eventId, jsonProperties))
SDK_WX_FORWARD(ShareAppMessage, (const std::string& title, const std::string& imgURL),
               (title, imgURL))
SDK_WX_FORWARD(ShowToast, (const std::string& msg), (msg))
SDK_WX_FORWARD(Login, (int inOrOut, std::function<void(int, const std::string&)> callback),
               (inOrOut, std::move(callback)))
#undef SDK_WX_FORWARD

OptString WXSdkManager::GetOnlineConfigParams(const std::string& paramKey) {
    return adsHandler ? adsHandler->GetOnlineConfigParams(paramKey) : std::nullopt;
}

std::optional<WXAccountInfo> WXSdkManager::GetAccountInfoSync() {
    return adsHandler ? adsHandler->GetAccountInfoSync() : std::nullopt;
}

bool WXSdkManager::AdsIsReady() {
    if (adsHandler) return adsHandler->AdsIsReady();
    gf::CLog::Warning("微信广告实例未初始化");
    return false;
}

void WXSdkManager::OnNewEventOnlyOnce(const std::string& eventId,
                                      const std::string& jsonProperties) {
    // Looked up anew on each call, so a cache that joins the root later is found without any
    // registration here.
    SdkCacheLink* cache =
        QEVSDKManager::HasInstance() ? QEVSDKManager::Instance().FindLink<SdkCacheLink>() : nullptr;
    // The event is dropped but its key is not recorded, so a later call with the same id can still
    // send it once the cache is loaded.
    if (!cache || !cache->CacheLoaded()) {
        gf::CLog::Error("SDK未初始化完成");
        return;
    }
    // The key is the event id alone: a second call with the same id and other properties is not
    // sent.
    if (cache->HasOnceReportKey(eventId)) {
        gf::CLog::Log(gf::LogTAG::SDK, "WX：单次上报事件[" + eventId + "]已经上报过");
        return;
    }
    // The event goes out before its key is saved. The save does not depend on the handler, so a
    // first call without one uses up the id, and a handler set later does not receive that event
    // through this method.
    if (adsHandler) adsHandler->OnNewEvent(eventId, jsonProperties);
    cache->AddOnceReportKey(eventId);
}

}  // namespace sdk
