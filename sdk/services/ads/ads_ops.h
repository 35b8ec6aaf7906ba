// The advertising operations that reach the SDK, one entry each (format: sdk/core/op_table.h).
// NC entries: the ads manager writes its own body (a log line after the call).
#pragma once

#include <string>
#include <vector>

#include "sdk/core/op_table.h"

// Lists the native advertising calls once, so declarations and other generated code can be
// produced by expanding the list with a different macro for X. An entry gives the kind, return
// type, name, parameters, arguments, native class, native method and log mode. Parameters and
// arguments stand in their own parentheses, so the commas inside them don't split the entry into
// extra macro arguments. The argument names must match the parameter names of the same entry.
// Overloads are separate entries, as with the two ShowBannerStatic forms, which share one native
// method name.
#define SDK_ADS_OPS(X)                                                                             \
    X(N, void, ShowBannerStatic, (int pos), (pos), AdsManagerTemplate, "showBannerStatic", LOG)    \
    X(N, void, ShowBannerStatic, (int pos, bool filterHighMemorySDK), (pos, filterHighMemorySDK),  \
      AdsManagerTemplate, "showBannerStatic", LOG)                                                 \
    X(N, void, HideBannerStatic, (), (), AdsManagerTemplate, "hideBannerStatic", LOG)              \
    X(N, float, GetBannerSizeScale, (int pos), (pos), AdsManagerTemplate, "getBannerSizeScale",    \
      LOG)                                                                                         \
    X(N, void, ShowInterstitialStatic, (const std::string& game), (game), AdsManagerTemplate,      \
      "showInterstitialStatic", LOG)                                                               \
    X(NC, bool, ShowInterstitialResult,                                                            \
      (const std::string& game, const std::string& interName, const std::string& mtype),           \
      (game, interName, mtype), AdsManager, "showInterstitialResult", LOG)                         \
    X(NC, bool, IsInterstitialReadyStatic, (const std::string& game, const std::string& mtype),    \
      (game, mtype), AdsManager, "isInterstitialReadyStatic", LOG)                                 \
    X(N, bool, IsShowVideoStatic, (), (), AdsManagerTemplate, "isShowVideoStatic", LOG)            \
    X(N, bool, IsVideoReadyStatic, (), (), AdsManagerTemplate, "isVideoReadyStatic", LOG)          \
    X(NC, void, ShowVideoStatic, (int flag), (flag), AdsManagerTemplate, "showVideoStatic", QUIET) \
    X(NC, void, RequestVideoStatic, (int flag), (flag), AdsManagerTemplate, "requestVideoStatic",  \
      LOG)                                                                                         \
    X(NC, bool, IsCustomVideoReadyStatic, (int flag), (flag), AdsManagerTemplate,                  \
      "isCustomVideoReadyStatic", LOG)                                                             \
    X(N, int, GetVideoStatus, (), (), AdsManagerTemplate, "getVideoStatus", LOG)                   \
    X(NC, int, GetDrawVideoButtonStatusStatic, (), (), AdsManager,                                 \
      "getDrawVideoButtonStatusStatic", LOG)                                                       \
    X(NC, void, ShowDrawVideoStatic, (), (), AdsManager, "showDrawVideoStatic", LOG)               \
    X(N, int, GetAdsStatusStatic, (int scene, int id), (scene, id), Cocos2dxAdsViewHelper,         \
      "getAdsStatusStatic", LOG)                                                                   \
    X(N, int, ShowAdsStatic,                                                                       \
      (int scene, int id, const std::vector<int>& rootRect, const std::vector<int>& pictureRect,   \
       const std::vector<int>& footerRect, const std::vector<int>& titleColor,                     \
       const std::vector<int>& actionBackgroundColor, const std::vector<int>& actionColor),        \
      (scene, id, rootRect, pictureRect, footerRect, titleColor, actionBackgroundColor,            \
       actionColor),                                                                               \
      Cocos2dxAdsViewHelper, "showAdsStatic", LOG)                                                 \
    X(N, void, RemoveAdsWidgetStatic, (int index), (index), Cocos2dxAdsViewHelper,                 \
      "removeAdsWidgetStatic", LOG)                                                                \
    X(N, void, SetAdsVisibleStatic, (int index, bool visible), (index, visible),                   \
      Cocos2dxAdsViewHelper, "setAdsVisibleStatic", LOG)                                           \
    X(N, void, RequestGameOverBigAdsStatic, (), (), FeedAdsGameHelper,                             \
      "requestGameOverBigAdsStatic", LOG)                                                          \
    X(N, bool, DelayShowBigAdsStatic, (), (), GameActHelper, "delayShowBigAdsStatic", LOG)

// The manager's declarations of the generated (N) entries.
#define SDK_ADS_DECL(Kind, R, Name, PARAMS, ...) SDK_ADS_DECL_##Kind(R, Name, PARAMS)
// PARAMS arrives with its parentheses, so it can follow the name directly: the GetVideoStatus
// entry becomes "int GetVideoStatus();". SDK_ADS_DECL picks this macro by pasting the entry's kind
// onto its own name, and its variadic tail swallows the arguments, native class, method string and
// log mode, which a declaration doesn't need.
#define SDK_ADS_DECL_N(R, Name, PARAMS) R Name PARAMS;
// Expands to nothing because the manager class declares these functions by hand, some of them as
// overrides such as ShowDrawVideoStatic. A new NC entry therefore needs its own declaration in the
// class. Turning an existing one into N would declare the same member twice, which does not
// compile.
#define SDK_ADS_DECL_NC(R, Name, PARAMS)
