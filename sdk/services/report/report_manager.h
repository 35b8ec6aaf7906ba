// ReportManager: the analytics component of the SDK root. It sends two kinds of report to the
// native SDK, chosen by useReportType:
//   - label events (old reports): an id and a label, optionally a count; duration events in
//     milliseconds; once-only label events;
//   - JSON events (new reports): an event record (records.h) whose class name is the id and
//     whose filled properties travel as one flat JSON object.
// It also measures play time of the game, the current game mode and (through its level
// tracker) the current level, in 30-second steps.
//
//   auto& rm = *sdk::ReportManager::Instance();
//   rm.StartMineGame();                                    // once, after the modules are ready
//   rm.StartGameModel("MainLevelModel");
//   auto rec = rm.GetNewReportJsonData<sdk::records::game_start>(true, false);
//   rec->mode_level = 12;
//   rm.NewReportGameStart(rec, 12);
//
// Every sender takes the three-way route (dispatch.h). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/args.h"
#include "sdk/core/service_links.h"
#include "sdk/services/report/play_timer.h"
#include "sdk/services/report/records.h"
#include "sdk/services/report/report_ops.h"

namespace sdk {

enum class UseReportType { OldReport = 0, NewReport = 1, ALL = 2 };

// The video purposes the native side and the reports know.
enum class VideFlag { Flag1 = 0, Flag2 = 1, Flag3 = 2 };

// The names of the label events; a name ending in "_" is completed with the game name.
struct ReportDefine {
    static constexpr const char* playtime = "playtime";
    static constexpr const char* playtimeGameModel = "playtime_";
    static constexpr const char* starttimes = "starttimes";
    static constexpr const char* starttimesGameModel = "starttimes_";
    static constexpr const char* overtimes = "overtimes";
    static constexpr const char* overtimesGameModel = "overtimes_";
    static constexpr const char* levelstarttimes = "levelstarttimes_";
    static constexpr const char* levelovertimes = "levelovertimes_";
    static constexpr const char* levelFirsstarttimes = "levelFirststarttimes_";
    static constexpr const char* levelFirstovertimes = "levelFirstovertimes_";
    static constexpr const char* playpeople = "playpeople";
    static constexpr const char* playpeopleGameModel = "playpeople_";
    static constexpr const char* Videoalive = "videoalive";
    static constexpr const char* VideoaliveGameModel = "videoalive_";
    static constexpr const char* VideoUnlock = "videounlock";
    static constexpr const char* VideoUnlockGameModel = "videounlock_";
    static constexpr const char* Videoreward = "videoreward";
    static constexpr const char* VideorewardGameModel = "videoreward_";
    static constexpr const char* FirsStartGametimes = "firstOpentimes_";
    static constexpr const char* StartGametimes = "Opentimes_";
};

// Attribution records: every member is written, att included.
class AFReportBaseData {
public:
    virtual ~AFReportBaseData() = default;
    bool att = false;
    virtual std::string GetEventKey() const = 0;
    // The record's members after att, in declaration order.
    virtual void WriteMembers(nlohmann::ordered_json& into) const = 0;
};

// The component that shows the game's name with the interstitial calls (the ads manager).
class AdsGameNameTarget {
public:
    virtual ~AdsGameNameTarget() = default;
    virtual void SetAdsGameName(const std::string& name) = 0;
};

class ReportManager : public eng::Component, public ReportRootLink, public SdkCacheLink {
    ENG_COMPONENT(ReportManager)
public:
    class LevelReportTracker;
    using in_app_purchase = records::in_app_purchase;

    static inline int mode_Level = 0;
    static inline UseReportType useReportType = UseReportType::ALL;
    static constexpr int InvalidValue = -9999;

    ReportManager();
    ~ReportManager() override;

    static ReportManager* Instance() { return s_instance; }
    static bool isUseOldReport() { return useReportType != UseReportType::NewReport; }
    static bool isUseNewReport() { return useReportType != UseReportType::OldReport; }

    // Senders (three-way route; they do not look at the report-type switch).
    SDK_REPORT_OPS(SDK_MANAGER_DECL)

    // Label events, sent only while old reports are on (TrackVideo always).
    void ReportEvent(const std::string& key, const std::string& label, int count = 0);
    void ReportGameTimes(const std::string& key, int ms, const std::string& label);
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label);
    void ReportEventOnlyOnce(const std::string& key, const std::string& label) override {
        OnEvenToOnlyOnce(key, label);
    }
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, int n);
    void TrackVideo(int type);

    // The record of event class T: the cached one, or a new one (cached at the first ask; not
    // cached when isNew finds one already). game_name is always set; clearProperties empties
    // the rest.
    template <class T>
    std::shared_ptr<T> GetNewReportJsonData(bool clearProperties, bool isNew);

    // JSON events, sent only while new reports are on.
    void OnNewEvent(const NewReportJsonProperties& record);
    void OnNewEventOnlyOnce(const NewReportJsonProperties& record);
    void NewReportCustomize(const NewReportJsonProperties& record) { OnNewEvent(record); }
    // Attribution events go out whatever the switch says.
    void ReportAttEvent(AFReportBaseData& record);

    // Registers the three event-bus listeners once (again after "MineGameExitLogic").
    void InitReportManager() override;
    void GamePause(const gf::Args& args);
    void GameFocus(const gf::Args& args);
    void MineGameExitLogic(const gf::Args& args);

    // Play time.
    void StartMineGame();
    void StartGameModel(gf::MineGameModel mode);
    void StartGameModel(const std::string& name);
    void NewReportGamePlayTime(int times, int totalTimes);
    void NewReportGameModelPlayTime(int times, int totalTimes);
    void ReportGamePlayTime(int) {}
    // Mode timing on a framework loop timer, one mode at a time (the game uses modeTimer).
    void AddGmaeModeTimer(const std::string& name);
    void StopGameModeTimer(const std::string& name);
    void ReportGameModelPlayTime(int times);
    const Timer* GameTimer() const { return gameTimer.get(); }
    const Timer* ModeTimer() const { return modeTimer.get(); }
    int lvTimes() const;

    // Levels: label events, then the level tracker.
    void NewReportGameStart(const std::shared_ptr<records::game_start>& record, int LevelId = 0);
    void NewReportGameFail(const std::shared_ptr<records::game_fail>& record, int LevelId = 0);
    void NewReportGameComplete(const std::shared_ptr<records::game_complete>& record,
                               int LevelId = 0);
    void NewReportGameQuit();
    void NewReportGameProgress(const std::shared_ptr<records::game_progress>& record);
    void NewReportGameFoul(const std::shared_ptr<records::game_foul>& record);
    void NewReportGameRevive(const std::shared_ptr<records::game_revive>& record);
    void NewReportGameDraw(const std::shared_ptr<records::game_draw>& record);
    void NewReportGamePause(const std::shared_ptr<records::game_pause>& record);
    void NewReportGameContinue(const std::shared_ptr<records::game_continue>& record);
    void NewReportGameSkip(const std::shared_ptr<records::game_skip>& record);
    void NewReportGameLevelTime(const std::shared_ptr<records::level_gaming>& record);
    void NewReport_game_foreground(const std::shared_ptr<records::game_foreground>&) {}
    void NewReport_game_background(const std::shared_ptr<records::game_background>&) {}
    LevelReportTracker& LevelTracker() { return *m_levelReport; }

    // Old-report level and video operations.
    void StartLevel(int LevelId);
    void OverLevel(int LevelId, bool IsSuccess);
    void ReportVideo(const std::string& videFlag);
    // "OpenTime" with the seconds since start; the first start of the install is marked.
    void ReportGameStartTimes();

    // The level loop timer: nothing makes one, so these act on the handle -1.
    int GetGameLevelTime();
    void StopGameLoopTimer(bool IsReportLastTimes);
    void PauseGameLoopTimer();
    void PlayGameLoopTimer();

    // Typed report operations (report_operations.cpp).
    void NewReportVideoUnable(const std::string& video_name);
    void NewReportVideoNoAds(const std::string& video_name);
    void NewReportVideoShow(const std::string& video_name, const std::string& video_param1,
                            const std::string& video_param2);
    void NewReportVideoClick(const std::string& video_name, const std::string& video_param1,
                             const std::string& video_param2);
    void NewReportVideoSuccess(const std::string& video_name, const std::string& video_param1,
                               const std::string& video_param2);
    void NewReportVideoFail(const std::string& video_name, const std::string& video_param1,
                            const std::string& video_param2);
    void NewReportVideoPlay(const std::string& video_name, const std::string& video_param1,
                            const std::string& video_param2);
    void NewReportOpenUI(const std::string& UIName, int UImode, const std::string& LastUIName,
                         int LastUIMode);
    void NewReportCloseUI(const std::string& UIName, int _duration, int UImode);
    void NewReportSkinUnlock(const std::shared_ptr<records::skin_unlock>& record);
    void NewReportSkinUse(const std::shared_ptr<records::skin_use>& record);
    void NewReportPayShow(const std::vector<std::shared_ptr<records::pay_show>>* pay_show);
    void NewReoirtPayClick_WebGL(const std::string& sku);
    void ReportGMToolOpen();
    void ReportGMLogOpen() override;
    // The SDK cache as the core asks for it.
    bool CacheLoaded() const override { return cacheLoaded_; }
    std::optional<std::string> CachedDeviceId() const override;
    void DeleteCacheFiles() override;
    bool HasOnceReportKey(const std::string& key) const override;
    void AddOnceReportKey(const std::string& key) override;

    void ReportGetDType() override;
    void ReportLoginUserIDChange(const std::string& preUserId, const std::string& userId) override;
    void Reportclient_error(int errorId, const std::string& errorMsg);
    void ReportSaveUserData(const std::string& Info);
    void ReportGameNetInfo(int netType, const std::string& url, const std::string& result,
                           int errorCode, const std::string& errorMsg, int time);
    bool CheckWebGLEventOnce(const std::string& eventId);

    // Pass-through family: sends the caller's record (the "mode" ones stamp mode_name first).
#define SDK_PASS(event) void NewReport_##event(const std::shared_ptr<records::event>& record);
    SDK_REPORT_PASS_THROUGH(SDK_PASS, SDK_PASS)
#undef SDK_PASS

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void sendNewEvent(const NewReportJsonProperties& record, bool onlyOnce);
    void sendActivity(const char* name);
    void levelLabelEvents(bool start, bool complete, int levelId);
    void removeListeners();
    void modeStep(int times);
    void ReportGameModelTimes(int times) {
        ReportGameModelPlayTime(times);
    }
    void RemoveGameModeLoopTimer(int times) {
        ReportGameModelPlayTime(times);
    }
    void removeModeLoopTimers();

    static inline ReportManager* s_instance = nullptr;

    std::map<std::string, std::shared_ptr<NewReportJsonProperties>> dicJsonData;
    int levelLoopTimer = -1;
    float netReportInterval = 10;
    double netReportWeekTime = 0;
    std::unique_ptr<LevelReportTracker> m_levelReport;
    std::unique_ptr<Timer> gameTimer;
    std::unique_ptr<Timer> modeTimer;
    std::map<std::string, int> dicGameModelLoopTimer;
    bool IsalreadyAddListener = false;
    bool cacheLoaded_ = false;
};

template <class T>
std::shared_ptr<T> ReportManager::GetNewReportJsonData(bool clearProperties, bool isNew) {
    const std::string key(T::EventKey);
    std::shared_ptr<T> record;
    auto it = dicJsonData.find(key);
    if (it == dicJsonData.end()) {
        record = std::make_shared<T>();
        dicJsonData.emplace(key, record);
    } else if (isNew) {
        record = std::make_shared<T>();
    } else {
        record = std::static_pointer_cast<T>(it->second);
    }
    record->game_name = gf::AppSetting::MineGameName();
    if (clearProperties) record->ClearProperties();
    return record;
}

}  // namespace sdk
