// The alternative SDK's operations of the families whose managers live in the SDK services
// (advertising, reports, user and account, purchases) and of the mini-game storage: their
// signatures, one entry each (format: op_table.h).
#pragma once

#include <string>
#include <vector>

#include "sdk/core/value_text.h"

#define SDK_ADS_SIGNATURES(S)                                                                    \
    S(void, ShowBannerStatic, (int pos), (pos))                                                  \
    S(void, ShowBannerStatic, (int pos, bool filterHighMemorySDK), (pos, filterHighMemorySDK))   \
    S(void, HideBannerStatic, (), ())                                                            \
    S(void, ShowInterstitialStatic, (const std::string& game), (game))                           \
    S(bool, IsShowVideoStatic, (), ())                                                           \
    S(bool, IsVideoReadyStatic, (), ())                                                          \
    S(void, ShowVideoStatic, (int flag), (flag))                                                 \
    S(int, GetAdsStatusStatic, (int scene, int id), (scene, id))                                 \
    S(int, ShowAdsStatic,                                                                        \
      (int scene, int id, const std::vector<int>& rootRect, const std::vector<int>& pictureRect, \
       const std::vector<int>& footerRect, const std::vector<int>& titleColor,                   \
       const std::vector<int>& actionBackgroundColor, const std::vector<int>& actionColor),      \
      (scene, id, rootRect, pictureRect, footerRect, titleColor, actionBackgroundColor,          \
       actionColor))                                                                             \
    S(void, RemoveAdsWidgetStatic, (int index), (index))                                         \
    S(void, SetAdsVisibleStatic, (int index, bool visible), (index, visible))                    \
    S(int, GetVideoStatus, (), ())                                                               \
    S(float, GetBannerSizeScale, (int pos), (pos))                                               \
    S(bool, DelayShowBigAdsStatic, (), ())                                                       \
    S(void, RequestGameOverBigAdsStatic, (), ())                                                 \
    S(int, GetDrawVideoButtonStatusStatic, (), ())                                               \
    S(void, ShowDrawVideoStatic, (), ())                                                         \
    S(bool, ShowInterstitialResult,                                                              \
      (const std::string& game, const std::string& interName, const std::string& mtype),         \
      (game, interName, mtype))                                                                  \
    S(bool, IsInterstitialReadyStatic, (const std::string& game, const std::string& mtype),      \
      (game, mtype))                                                                             \
    S(void, RequestVideoStatic, (int flag), (flag))                                              \
    S(bool, IsCustomVideoReadyStatic, (int flag), (flag))

#define SDK_REPORT_SIGNATURES(S)                                                                 \
    S(void, OnEvent, (const std::string& event_id, const std::string& label), (event_id, label)) \
    S(void, OnEvent, (const std::string& event_id, const std::string& label, int n),             \
      (event_id, label, n))                                                                      \
    S(void, OnEventDuration, (const std::string& event_id, int ms), (event_id, ms))              \
    S(void, OnEventDuration, (const std::string& event_id, const std::string& label, int ms),    \
      (event_id, label, ms))                                                                     \
    S(void, OnEventOnlyOnce, (const std::string& event_id, const std::string& label),            \
      (event_id, label))                                                                         \
    S(void, OnEventOnlyOnce, (const std::string& event_id, const std::string& label, int n),     \
      (event_id, label, n))                                                                      \
    S(void, TrackVideoStatic, (int type), (type))                                                \
    S(void, OnEventHomeApp, (), ())                                                              \
    S(void, OnNewEvent, (const std::string& eventId), (eventId))                                 \
    S(void, OnNewEvent, (const std::string& eventId, const std::string& jsonProperties),         \
      (eventId, jsonProperties))                                                                 \
    S(void, OnNewEventOnlyOnce, (const std::string& eventId), (eventId))                         \
    S(void, OnNewEventOnlyOnce, (const std::string& eventId, const std::string& jsonProperties), \
      (eventId, jsonProperties))

// The rest of the account family is in user_ops.h.
#define SDK_USER_SIGNATURES(S)                                                                     \
    S(int, GetShareMode, (), ())                                                                   \
    S(void, ShareImage,                                                                            \
      (const std::string& title, const std::string& content, const std::string& url,               \
       const std::string& imgFile),                                                                \
      (title, content, url, imgFile))                                                              \
    S(void, ShareText,                                                                             \
      (const std::string& title, const std::string& content, const std::string& url),              \
      (title, content, url))                                                                       \
    S(OptString, GetShareUrl, (), ())                                                              \
    S(void, ShareApp,                                                                              \
      (int Sharetype, const std::string& title, const std::string& content,                        \
       const std::string& imgFile, const std::vector<std::string>& Args, int count),               \
      (Sharetype, title, content, imgFile, Args, count))                                           \
    S(void, ShowUpdateDalogStatic, (), ())                                                         \
    S(int, GetEvaluateMode, (), ())                                                                \
    S(void, ShowEvaluate, (), ())                                                                  \
    S(void, CheckNeedCertification, (), ())                                                        \
    S(void, ShowCertification, (), ())                                                             \
    S(int, LoginServerStateStatic, (), ())                                                         \
    S(void, LoginAppServerStatic, (), ())                                                          \
    S(void, LoginUploadUserDataStatic, (const std::string& keyInfo, const std::string& valueInfo), \
      (keyInfo, valueInfo))                                                                        \
    S(void, LoginGetUserDataStatic, (const std::string& keyInfo), (keyInfo))                       \
    S(OptString, LoginGetCurrentUserInfo, (), ())                                                  \
    S(void, LoginDismissDialog, (), ())                                                            \
    S(int, GetUnderAgeLimitLevelStatic, (), ())                                                    \
    S(void, ShowEligibleAgeAlertStatic, (), ())                                                    \
    S(int, GetOrganicInstallStatic, (), ())                                                        \
    S(void, GameServiceUnlockAchievements,                                                         \
      (int atype, const std::string& achievementId, int increment),                                \
      (atype, achievementId, increment))                                                           \
    S(void, GameServiceShowAchievements, (), ())                                                   \
    S(bool, GameServiceIsShowAchievements, (), ())                                                 \
    S(void, GameShareDynamicLinks, (const std::string& aJson), (aJson))                            \
    S(OptString, GameGetCurDynamicLinks, (), ())                                                   \
    S(bool, IsShowForeignPolicy, (), ())                                                           \
    S(void, GotoPrivacyPolicyForeignStatic, (), ())                                                \
    S(void, GotoTermsServiceForeignStatic, (), ())                                                 \
    S(void, DoAccountLoginOffStatic, (), ())                                                       \
    S(void, DoAccountLoginOffSuccessStatic, (), ())                                                \
    S(void, ServerLoginShowUserCenterStatic, (), ())                                               \
    S(void, ServerLoginAppStatic, (), ())                                                          \
    S(void, ServerLoginAppOtherTypeStatic, (int atype), (atype))                                   \
    S(void, ServerLoginSupportItemInfoStatic, (), ())                                              \
    S(void, ServerNoUiLoginAppStatic,                                                              \
      (const std::string& atype, const std::string& openId, const std::string& unionPassword),     \
      (atype, openId, unionPassword))                                                              \
    S(void, ServerLoginGetUnionCodeStatic, (const std::string& atype, const std::string& enumber), \
      (atype, enumber))                                                                            \
    S(void, ServerLoginExitStatic, (), ())                                                         \
    S(void, ServerLoginStateStatic, (), ())                                                        \
    S(OptString, ServerLoginGetUserInfoStatic, (), ())                                             \
    S(void, SetFirebaseUserPropertyStatic, (const std::string& key, const std::string& value),     \
      (key, value))                                                                                \
    S(void, SetUserPropertyStatic, (const std::string& ekey, const std::string& evalue),           \
      (ekey, evalue))

#define SDK_PURCHASE_SIGNATURES(S)                                                            \
    S(bool, HasUnFinishOrderStatic, (const std::string& productID), (productID))              \
    S(void, NewOrderInfoByGameStatic, (const std::string& productID, const std::string& ext), \
      (productID, ext))                                                                       \
    S(void, BuySuccessCallBackFormUserStatic, (const std::string& orderId), (orderId))        \
    S(void, GetFailedOrdersByPlatStatic, (), ())                                              \
    S(void, GetFixOrdersByPlatStatic, (), ())                                                 \
    S(void, FixOrderResultByPlatStatic,                                                       \
      (const std::string& orderId, const std::string& orderStats, const std::string& msg),    \
      (orderId, orderStats, msg))                                                             \
    S(int, GetZhifuCheckIntervalStatic, (), ())                                               \
    S(int, GetMarketTypeStatic, (), ())                                                       \
    S(void, LoadProductInfoStatic, (const std::string& skus), (skus))                         \
    S(OptString, GetProductInfoStatic, (const std::string& skus), (skus))

// WebGlGetStringSync is written out in isdk.h: its default is the given default value.
#define SDK_STORAGE_SIGNATURES(S)                                                                 \
    S(void, WebGlSetStringSync, (const std::string& key, const std::string& value), (key, value)) \
    S(void, CleanAllFileCache, (), ())                                                            \
    S(void, AppQuit, (), ())
