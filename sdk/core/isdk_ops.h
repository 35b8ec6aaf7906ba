// The alternative SDK's operations of the families whose managers live in the SDK services
// (advertising, reports) and of the mini-game storage: their signatures, one entry each
// (format: op_table.h). The account and purchase operations come from their own lists
// (user_ops.h, iap_ops.h).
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

// WebGlGetStringSync is written out in isdk.h: its default is the given default value.
#define SDK_STORAGE_SIGNATURES(S)                                                                 \
    S(void, WebGlSetStringSync, (const std::string& key, const std::string& value), (key, value)) \
    S(void, CleanAllFileCache, (), ())                                                            \
    S(void, AppQuit, (), ())
