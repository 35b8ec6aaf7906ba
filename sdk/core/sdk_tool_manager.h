// SDKToolManager: the gateway to the native platform tools (toasts, device and app queries,
// sound effects, system pages, domains, redeem codes, notifications, asset packs). Every
// operation of sdk_tool_ops.h follows the three-way rule (dispatch.h). This file adds the
// general operations built on them and the multi-game info table with its asset packs.
//
//   auto* tools = sdk::SDKToolManager::Instance();
//   tools->ShowToast("saved");
//   co_await tools->AwaitLoadGameInfo();                      // in a routine
//   if (tools->GetGameAssetState("milktea") == 0) tools->DownGameAsset("milktea");
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/ui/signal.h"
#include "framework/kernel/core/domain_data.h"
#include "framework/kernel/core/handler.h"
#include "sdk/core/game_info.h"
#include "sdk/core/op_table.h"
#include "sdk/core/sdk_tool_ops.h"
#include "sdk/core/tool_records.h"

namespace sdk {

enum class CdnType { Old = 0, New = 1 };
enum class TeamType { Team3 = 0, Team4 = 1, Team5 = 2 };

class SDKToolManager : public eng::Component {
    ENG_COMPONENT(SDKToolManager)
public:
    // Eight hours in milliseconds: the server's zone against zero.
    static constexpr int ServerTimeDifference = 28800000;

    static SDKToolManager* Instance() { return instance_.get(); }

    SDK_TOOL_OPS(SDK_MANAGER_DECL)

    // The package is a debug package (true whenever SDK use is switched off).
    bool IsDebugVer = false;
    // Test domains are active ("NetDType" set and not "1" at start); never cleared in a run.
    bool IsActiveD() const { return IsActiveD_; }

    std::int64_t GetServerTimeStaticZeroZone() { return GetServerTimeStatic(); }
    // The server's time minus eight hours; 0 stays 0.
    std::int64_t GetServerTimeByServerTimeZone();
    // The host's home page is drawn by this engine (the native side reports engine type 1).
    bool IsGameHomeThisEngine() { return GetGameHomePageEngineStatic() == 1; }
    void U3DGameStart_Override() { U3DGameStart(); }
    // Vibrates only while the player's vibration setting is on.
    void VibrateStatic_Override(std::int64_t milliseconds, int level);
    // Content check, redeem codes and notifications (content_check.cpp). The content check's
    // receiver stays stored; every malformed answer reaches it with IsOk false. Redeem answers
    // raise their events (code 1 carries the payload); the logged answers mask the codes.
    void CheckThirdSensitiveInfo_M(const std::string& checkInfo,
                                   std::function<void(CheckSensitiveReult)> callBack, int etype,
                                   const std::string& scenestr);
    std::function<void(CheckSensitiveReult)> CheckThirdSensitiveInfoCallBack;
    eng::Signal<int, std::optional<std::vector<CDKActivity>>> CDKActivityInfo;
    eng::Signal<int, std::string> GenerateCdk;
    eng::Signal<int, std::optional<CDKInfo>> VerifyCdk;
    eng::Signal<int, std::string> OffCodeCdk;
    void CheckAllowedUserNotification();
    void CreateUserNotificationInfoStatic_Override(const std::string& title,
                                                   const std::string& content,
                                                   const std::string& dateStr, int type);
    void CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr);
    void CreateNotify(const NotifyData& notifyData);
    void ClearNotify(const std::string& NotifyId) { GameClearLocalNotify(NotifyId); }
    NotifyParams GetNotifyParams();

    // Other tools (other_tools.cpp). An empty title on a phone of mainland China becomes
    // "更多设置". Each receiver replaces the one stored before and stays after its answer.
    void StartSettingStatic_M(const std::string& pageTitle);
    void createQRcodeAsyncStatic_Override(const std::string& content, int widthPix, int heightPix,
                                          int padding,
                                          std::function<void(const std::string&)> callback);
    void ShowPhotoCameraAuthorizationStatic_Override(int type,
                                                     std::function<void(int, int)> Result);
    void FileSelector(const std::string& fileFormat,
                      std::function<void(const std::string&)> callBack);
    std::function<void(const std::string&)> QRcodeCallback;
    std::function<void(int, int)> ShowPhotoCameraAuthorizationCallback;
    std::function<void(const std::string&)> fileSelectorCallBack;

    // Quits at once through the engine; no SDK call.
    void AppQuit();
    // Reaches the alternative SDK whenever one is set, whatever the switch and the mode.
    void CleanAllFileCache();

    // Domains (domain_select.cpp). RD: the release domain, from the domain isolation table in
    // the mini-game native mode (never the native SDK there), else from the native SDK; TD and
    // RTD: the downloaded table's test or release domain, only in test-domain mode.
    std::string GetGameBizDomainStatic_Override(const std::string& gamename, gf::DType dType,
                                                const std::string& businessName);
    // The CDN base address of the key for the phone's country: "cdn-xjp" outside country 100,
    // there "merundapposs" (Old) or "cdn-hz" (New).
    OptString GetGameCDNDomainStatic_Override(CdnType cdnType);
    // base/<team folder>/<Release|Test>/<mini-game>/<platform>.
    std::string GetGameNewCDNDomainByTeam(TeamType teamType);
    static const char* TeamFolder(TeamType teamType);

    // GM gate (gm_gate.cpp): whether the debugger's GM tools may open. A debug package says
    // yes at once; otherwise the native intranet check is asked and awaited (no time-out: with
    // no answer the tools stay closed), then a non-empty online parameter "gm_tool_param" has
    // the last word (1 opens, anything else closes).
    //
    //   bool gm = co_await tools->IsCanShowGM();   // in a routine
    eng::Task<bool> IsCanShowGM();
    // Finishes in the first frame in which the intranet check is over.
    virtual eng::Task<> Await();
    bool IntranetResult = false;
    bool IsIntranetCheckOver = false;

    // Multi-game info table and asset packs.
    eng::Routine LoadGameInfo();
    // Finishes in the first frame in which the table's load is over.
    eng::Routine AwaitLoadGameInfo();
    // Finishes at once: for callers without a manager.
    static eng::Routine AwaitNothing();
    static bool GameInfoReadOver() { return m_gameInfoReadOver; }
    GPAssetPackType GetGameAssetType(const std::string& GameName) const;
    // 0 not on the device and not downloading (also: no table), 1 ready, 2 downloading.
    int GetGameAssetState(const std::string& GameName);
    void DownGameAsset(const std::string& GameName);
    using ResultListener = gf::Handler<void(const std::string& moduleName, int code)>;
    using ProgressListener = gf::Handler<void(const std::string& moduleName,
                                              std::int64_t downloadSize, std::int64_t totalSize)>;
    void AddDownloadGoogleAssetResultCallBack(ResultListener listener);
    void RemoveDownloadGoogleAssetResultCallBack(const ResultListener& listener);
    void AddDownloadGoogleAssetProgressEvent(ProgressListener listener);
    void RemoveDownloadGoogleAssetProgressEvent(const ProgressListener& listener);

protected:
    void awake() override;
    void start() override;

private:
    // Reads the domain mode once; in test-domain mode starts loading the domain table.
    void InitConfig();
    void IsIntranet();
    void createQRcodeCallback(const std::string& path);
    void checkThirdSensitiveInfoCallback(const std::string& data);
    void redeemGetAllInfoCallback(const std::string& data);
    void redeemGetCodeCallback(const std::string& data);
    void redeemVerifyCodeCallback(const std::string& data);
    void redeemOffCodeCallback(const std::string& data);
    void showPhotoCameraAuthorizationCallback(const std::string& data);
    void serverFileSelectorCallBack(const std::string& data);
    void checkTestModeCallback(const std::string& data);
    void downloadGoogleAssetSuccessCallBack(const std::string& data);
    void downloadGoogleAssetFailCallBack(const std::string& data);
    void downloadGoogleAssetScheduleCallBack(const std::string& data);

    static inline eng::Ref<SDKToolManager> instance_;
    static inline bool m_gameInfoReadOver = false;
    bool IsActiveD_ = false;
    std::map<std::string, int, std::less<>> downingGameAssets;
    std::optional<GameInfoTable> dicGameInfo;
    std::vector<ResultListener> m_downloadGoogleAssetResultCallBack;
    std::vector<ProgressListener> m_downloadGoogleAssetProgressCallBack;
};

}  // namespace sdk
