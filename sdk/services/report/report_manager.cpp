/*
 * Turns game, mode and level events into label and JSON reports, and drives the timers that
 * measure play time. StartMineGame loads the cached data and starts the game timer, StartGameModel
 * switches the mode timer from one mode to the next, and update advances both along with the level
 * tracker. Level calls send their label events first and then hand the record to the tracker.
 * Pause, focus and exit messages from the event bus reach the same timers and tracker. awake has
 * to run first, because it creates the tracker that other methods use without a null check.
 */
#include "sdk/services/report/report_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "sdk/services/report/cash_data.h"
#include "sdk/services/report/level_report_tracker.h"

namespace sdk {
namespace {

using Dispatcher = gf::MsgDispatcher;

constexpr const char* kExitEvent = "MineGameExitLogic";
constexpr const char* kFocusEvent = "GF_GameFocus";
constexpr const char* kPauseEvent = "GF_NewGamePause";

const std::string& game() {
    return gf::AppSetting::MineGameName();
}
const std::string& modeName() {
    return gf::AppSetting::mineGameModelName;
}
// "None" is the only name that means no mode. An empty name would count as a mode, which is why
// StartGameModel refuses it.
bool inMode() {
    return modeName() != "None";
}
bool inLevelMode() {
    const std::string& m = modeName();
    static constexpr std::string_view suffix = "LevelModel";
    // The size test must come first: for a shorter name the unsigned subtraction would wrap and
    // compare would throw. "MainLevelModel" has 14 characters and the suffix 10, so the comparison
    // starts at 4 and matches; "PVPModel" stops at the size test.
    return m.size() >= suffix.size() &&
           m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only an exact match counts. "MainLevelModel" gives nothing here, so StartGameModel files it
// under Customize, while inLevelMode still accepts it by its ending.
std::optional<gf::MineGameModel> parseMode(const std::string& name) {
    static constexpr std::pair<const char*, gf::MineGameModel> modes[] = {
        {"None", gf::MineGameModel::None},
        {"LevelModel", gf::MineGameModel::LevelModel},
        {"InterminableModel", gf::MineGameModel::InterminableModel},
        {"PVPModel", gf::MineGameModel::PVPModel},
        {"Customize", gf::MineGameModel::Customize}};
    for (auto& [n, m] : modes)
        if (name == n) return m;
    return std::nullopt;
}

// These strings must stay equal to those in parseMode, because StartGameModel(mode) turns the
// value into text and the overload it calls parses it back.
const char* modeText(gf::MineGameModel mode) {
    switch (mode) {
        case gf::MineGameModel::None:
            return "None";
        case gf::MineGameModel::LevelModel:
            return "LevelModel";
        case gf::MineGameModel::InterminableModel:
            return "InterminableModel";
        case gf::MineGameModel::PVPModel:
            return "PVPModel";
        case gf::MineGameModel::Customize:
            return "Customize";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "None";
}

// A video flag as its member name or its number; nothing for any other text.
std::optional<VideFlag> parseVideFlag(const std::string& text) {
    if (text == "Flag1" || text == "0") return VideFlag::Flag1;
    if (text == "Flag2" || text == "1") return VideFlag::Flag2;
    if (text == "Flag3" || text == "2") return VideFlag::Flag3;
    return std::nullopt;
}

}  // namespace

ReportManager::ReportManager() = default;
// Defined here rather than in the header because m_levelReport points to a class that the header
// only declares, and deleting it needs the full type.
ReportManager::~ReportManager() = default;

void ReportManager::awake() {
    s_instance = this;
    // The tracker is made before the listeners are registered, since GamePause and GameFocus use
    // it without checking for null.
    m_levelReport = std::make_unique<LevelReportTracker>(*this);
    InitReportManager();
}

void ReportManager::onDestroy() {
    removeListeners();
    // Another manager may have taken the static pointer in its own awake; only the current holder
    // clears it.
    if (s_instance == this) s_instance = nullptr;
}

void ReportManager::update() {
    // The timers are null until StartMineGame and StartGameModel create them, while the tracker
    // exists from awake on.
    if (gameTimer) gameTimer->Update();
    if (modeTimer) modeTimer->Update();
    m_levelReport->Update();
}

// ---- Label events -------------------------------------------------------------------------

void ReportManager::ReportEvent(const std::string& key, const std::string& label, int count) {
    if (!isUseOldReport()) return;
    // Zero, the default, stands for "no count", so an explicit count of 0 is also sent as a plain
    // label event.
    if (count != 0)
        OnEvent(key, label, count);
    else
        OnEvent(key, label);
}

void ReportManager::ReportGameTimes(const std::string& key, int ms, const std::string& label) {
    if (!isUseOldReport()) return;
    if (label.empty())
        OnEventDuration(key, ms);
    else
        OnEventDuration(key, label, ms);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label) {
    if (isUseOldReport()) OnEventOnlyOnce(event_id, label, 1);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, int n) {
    if (!isUseOldReport()) return;
    gf::CLog::ReportLog("上报：OnEvenToOnlyOnce:key[<b>" + event_id + "</b>]--label[" + label +
                        "]--count[" + std::to_string(n) + "]");
    OnEventOnlyOnce(event_id, label, n);
}

void ReportManager::TrackVideo(int type) {
    TrackVideoStatic(type);
}

// ---- JSON events --------------------------------------------------------------------------

void ReportManager::sendNewEvent(const NewReportJsonProperties& record, bool onlyOnce) {
    if (!isUseNewReport()) return;
    // The key and JSON text are built once, so the log shows exactly what is sent.
    const std::string id = record.GetEventKey();
    const std::string properties = record.ToJson();
    gf::CLog::ReportLog(
        std::string(onlyOnce ? "上报：OnNewEventOnlyOnce:key[<b>" : "上报：OnNewEvent:key[<b>") +
        id + "</b>]--JsonProperties[" + properties + "]");
    // These two-string calls go to the senders, not to the overloads below that take a record, so
    // there is no recursion.
    if (onlyOnce)
        OnNewEventOnlyOnce(id, properties);
    else
        OnNewEvent(id, properties);
}

void ReportManager::OnNewEvent(const NewReportJsonProperties& record) {
    sendNewEvent(record, false);
}

void ReportManager::OnNewEventOnlyOnce(const NewReportJsonProperties& record) {
    sendNewEvent(record, true);
}

void ReportManager::ReportAttEvent(AFReportBaseData& record) {
    const std::string id = record.GetEventKey();
    // Attribution events must carry att as true. A false value is corrected in the caller's own
    // record, with a warning, and the event still goes out.
    if (!record.att) {
        record.att = true;
        gf::CLog::Warning("AF归因上报[" + id + "],att属性设置错误");
    }
    // The ordered type keeps insertion order, so att stays in front of the members that
    // WriteMembers adds.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["att"] = record.att;
    record.WriteMembers(json);
    // Compact output with non-ASCII text left as it is. The replace handler substitutes invalid
    // UTF-8, where the default handler would throw.
    const std::string text =
        json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    gf::CLog::ReportLog("AF归因上报：key[" + id + "]--JsonProperties[" + text + "]");
    OnNewEvent(id, text);
}

// ---- Lifecycle and framework events -------------------------------------------------------

void ReportManager::InitReportManager() {
    if (IsalreadyAddListener) return;
    IsalreadyAddListener = true;
    Dispatcher::AddEventListener(
        kExitEvent, Dispatcher::EventHandler::Bind(this, &ReportManager::MineGameExitLogic));
    Dispatcher::AddEventListener(kFocusEvent,
                                 Dispatcher::EventHandler::Bind(this, &ReportManager::GameFocus));
    Dispatcher::AddEventListener(kPauseEvent,
                                 Dispatcher::EventHandler::Bind(this, &ReportManager::GamePause));
}

// The bus outlives the component; a destroyed manager must not be called.
void ReportManager::removeListeners() {
    // Each removal has to name the same event, object and method as its registration in
    // InitReportManager, so a listener added there needs its counterpart here.
    Dispatcher::RemoveEventListener(
        kExitEvent, Dispatcher::EventHandler::Bind(this, &ReportManager::MineGameExitLogic));
    Dispatcher::RemoveEventListener(
        kFocusEvent, Dispatcher::EventHandler::Bind(this, &ReportManager::GameFocus));
    Dispatcher::RemoveEventListener(
        kPauseEvent, Dispatcher::EventHandler::Bind(this, &ReportManager::GamePause));
}

void ReportManager::GamePause(const gf::Args& args) {
    const std::optional<bool> pause = args.Get<bool>(0);
    // A message without a bool as its first argument is ignored rather than read as a resume.
    if (!pause) return;
    for (Timer* t : {gameTimer.get(), modeTimer.get()}) {
        if (!t) continue;
        if (*pause)
            t->Pause();
        else
            t->Continue();
    }
    // While the game itself has paused the level through NewReportGamePause, the general pause is
    // kept from the tracker. Otherwise returning to the app would resume a level that is still
    // paused in the game. The game and mode timers above follow the general pause either way.
    if (!m_levelReport->m_IsActivePause)
        m_levelReport->GamePause(*pause);
    else
        gf::CLog::ReportLog("游戏主动暂停了关卡，暂时屏蔽通用暂停功能");
}

void ReportManager::GameFocus(const gf::Args& args) {
    if (const std::optional<bool> focus = args.Get<bool>(0)) m_levelReport->GameFocus(*focus);
}

void ReportManager::MineGameExitLogic(const gf::Args&) {
    // The timers are stopped but kept: StartMineGame replaces the game timer, and StartGameModel
    // uses the existing mode timer again.
    if (gameTimer) gameTimer->Stop();
    if (modeTimer) modeTimer->Stop();
    m_levelReport->Stop();
    IsalreadyAddListener = false;
    removeModeLoopTimers();
}

// ---- Play time ----------------------------------------------------------------------------

void ReportManager::DeleteCacheFiles() {
    // The error code overload keeps a failed removal from throwing, and its result is ignored.
    // Only the files are removed here; data already loaded stays in memory.
    std::error_code ec;
    std::filesystem::remove(CashDataUtility::CashDataPath(), ec);
    std::filesystem::remove(CashDataUtility::GlobalCashDataPath(), ec);
}

std::optional<std::string> ReportManager::CachedDeviceId() const {
    return CashDataUtility::SDKGlobalCashData().dev_id;
}

bool ReportManager::HasOnceReportKey(const std::string& key) const {
    const auto& keys = CashDataUtility::SDKCashData().OnceReportKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Adds the key without looking for a duplicate, so a caller that wants one entry per key asks
// HasOnceReportKey first.
void ReportManager::AddOnceReportKey(const std::string& key) {
    CashDataUtility::SDKCashData().OnceReportKeys.push_back(key);
    CashDataUtility::SaveCashData();
}

void ReportManager::StartMineGame() {
    // Loading comes before everything else because the code below reads and changes the global
    // data. CacheLoaded reports true only once this call has returned.
    CashDataUtility::LoadCashData();
    cacheLoaded_ = true;
    OnEvenToOnlyOnce(ReportDefine::playpeople, game());
    if (isUseNewReport()) {
        auto first = GetNewReportJsonData<records::start_first>(true, false);
        auto start = GetNewReportJsonData<records::start>(true, false);
        GlobalCashData& global = CashDataUtility::SDKGlobalCashData();
        // The previous name has to be read before it is overwritten. If game A ran last and B
        // starts now, the record carries "A" and the stored name becomes "B".
        start->game_name_last = global.lastGameName;
        global.lastGameName = start->game_name;
        auto& played = global.GameIsplayed;
        if (std::find(played.begin(), played.end(), start->game_name) == played.end())
            played.push_back(start->game_name);
        // The list holds each game name once, so its size is the number of different games played.
        // With A stored, starting B gives 2, and starting A again leaves it at 2.
        first->game_total = static_cast<int>(played.size());
        OnNewEventOnlyOnce(*first);
        OnNewEvent(*start);
        // Saved once, after both the last name and the played list have changed.
        CashDataUtility::SaveGlobalCashData();
    }
    gameTimer = std::make_unique<Timer>([this](int s, int t) { NewReportGamePlayTime(s, t); });
    gameTimer->Start();
}

void ReportManager::NewReportGamePlayTime(int times, int) {
    // The step arrives in seconds and the duration event takes milliseconds, so 30 becomes 30000.
    // The JSON record below keeps the seconds.
    ReportGameTimes(ReportDefine::playtime, times * 1000, game());
    if (isUseNewReport()) {
        auto rec = GetNewReportJsonData<records::gaming>(true, false);
        rec->_duration = times;
        OnNewEvent(*rec);
    }
}

void ReportManager::StartGameModel(gf::MineGameModel mode) {
    StartGameModel(std::string(modeText(mode)));
}

void ReportManager::StartGameModel(const std::string& name) {
    if (name.empty()) {
        gf::CLog::Error("切换模式失败，模式名称为空字符串");
        return;
    }
    // Made at the first mode and then reused for later ones, so its callback must not depend on a
    // particular mode; modeStep looks the name up when it runs.
    if (!modeTimer)
        modeTimer =
            std::make_unique<Timer>([this](int s, int t) { NewReportGameModelPlayTime(s, t); });
    if (inMode()) {
        gf::CLog::ReportLog("离开模式[" + modeName() + "]");
        // Stopped before the name changes below. modeStep reads the current name, so a step
        // arriving after the change would be booked to the new mode.
        modeTimer->Stop();
    }
    if (std::optional<gf::MineGameModel> mode = parseMode(name)) {
        gf::AppSetting::mineGameModel = *mode;
    } else {
        // A name of the game's own is no error: the enum value becomes Customize and the full name
        // is kept for the reports.
        gf::AppSetting::mineGameModel = gf::MineGameModel::Customize;
        gf::CLog::ReportLog("不属于正常模式：[" + name + "]");
    }
    gf::AppSetting::mineGameModelName = name;
    OnEvenToOnlyOnce(ReportDefine::playpeopleGameModel + game(), name);
    if (isUseNewReport()) {
        auto rec = GetNewReportJsonData<records::mode_start>(true, false);
        rec->mode_name = name;
        OnNewEvent(*rec);
    }
    // The ads component is looked up on the same object and may be absent. It gets the game and
    // mode names joined by a comma.
    if (auto* ads = object().get<AdsGameNameTarget>()) ads->SetAdsGameName(game() + "," + name);
    gf::CLog::ReportLog("开始模式[" + name + "]");
    // Switching to "None" means leaving the mode: the events above are still sent, but the timer
    // stays stopped.
    if (name != "None") modeTimer->Start();
}

void ReportManager::NewReportGameModelPlayTime(int times, int) {
    modeStep(times);
}

// Shared by modeTimer and the loop timer path through ReportGameModelPlayTime, so running both for
// one mode would count its time twice.
void ReportManager::modeStep(int times) {
    if (isUseNewReport()) {
        auto rec = GetNewReportJsonData<records::mode_gaming>(true, false);
        rec->mode_name = modeName();
        rec->_duration = times;
        OnNewEvent(*rec);
    }
    ReportGameTimes(ReportDefine::playtimeGameModel + game(), times * 1000, modeName());
}

int ReportManager::lvTimes() const {
    return m_levelReport->LevelTimer().TotalTime();
}

// ---- Levels -------------------------------------------------------------------------------

// The label events of a level start (start) or end (!start); the level-numbered ones only
// for a start or a completion in a level mode.
void ReportManager::levelLabelEvents(bool start, bool complete, int levelId) {
    if (!isUseOldReport()) return;
    const std::string g = game();
    ReportEvent(start ? ReportDefine::starttimes : ReportDefine::overtimes, g);
    if (inMode())
        ReportEvent(
            (start ? ReportDefine::starttimesGameModel : ReportDefine::overtimesGameModel) + g,
            modeName());
    // A failed level ends before this block. Completing level 12 in "MainLevelModel" of game G
    // sends "overtimes" with G, "overtimes_G" with the mode, "levelovertimes_G" with "12", and
    // "levelFirstovertimes_G" with "12" through the once-only path.
    if ((start || complete) && inLevelMode()) {
        const std::string id = std::to_string(levelId);
        ReportEvent((start ? ReportDefine::levelstarttimes : ReportDefine::levelovertimes) + g, id);
        OnEvenToOnlyOnce(
            (start ? ReportDefine::levelFirsstarttimes : ReportDefine::levelFirstovertimes) + g,
            id);
    }
}

void ReportManager::NewReportGameStart(const std::shared_ptr<records::game_start>& record,
                                       int LevelId) {
    // With a usable record its own level wins, and a record without one counts as 0, not as
    // LevelId. A record with level 12 and LevelId 5 gives 12; with no record, or with new reports
    // off, it gives 5.
    const bool recordId = record && isUseNewReport();
    levelLabelEvents(true, false, recordId ? record->mode_level.value_or(0) : LevelId);
    if (!recordId) return;
    // Kept for the video events, which report the level of the last start.
    mode_Level = record->mode_level.value_or(0);
    m_levelReport->Start(*record);
}

void ReportManager::NewReportGameFail(const std::shared_ptr<records::game_fail>& record,
                                      int LevelId) {
    levelLabelEvents(false, false, LevelId);
    if (record && isUseNewReport()) m_levelReport->Fail(*record);
}

void ReportManager::NewReportGameComplete(const std::shared_ptr<records::game_complete>& record,
                                          int LevelId) {
    const bool recordId = record && isUseNewReport();
    levelLabelEvents(false, true, recordId ? record->mode_level.value_or(0) : LevelId);
    if (recordId) m_levelReport->Complete(*record);
}

void ReportManager::NewReportGameQuit() {
    m_levelReport->Quit();
}

void ReportManager::NewReportGameProgress(const std::shared_ptr<records::game_progress>& record) {
    if (record && isUseNewReport()) m_levelReport->Progress(*record);
}

void ReportManager::NewReportGameFoul(const std::shared_ptr<records::game_foul>& record) {
    if (record && isUseNewReport()) m_levelReport->Foul(*record);
}

void ReportManager::NewReportGameRevive(const std::shared_ptr<records::game_revive>& record) {
    if (record && isUseNewReport()) m_levelReport->Revive(*record);
}

void ReportManager::NewReportGameDraw(const std::shared_ptr<records::game_draw>& record) {
    if (record && isUseNewReport()) m_levelReport->GameDraw(*record);
}

void ReportManager::NewReportGamePause(const std::shared_ptr<records::game_pause>& record) {
    if (!record || !isUseNewReport()) return;
    // Set before the tracker is paused, so that GamePause leaves the level alone until
    // NewReportGameContinue clears the flag.
    m_levelReport->m_IsActivePause = true;
    m_levelReport->Pause(*record);
}

void ReportManager::NewReportGameContinue(const std::shared_ptr<records::game_continue>& record) {
    if (!record || !isUseNewReport()) return;
    m_levelReport->m_IsActivePause = false;
    m_levelReport->Continue(*record);
}

void ReportManager::NewReportGameSkip(const std::shared_ptr<records::game_skip>& record) {
    if (record && isUseNewReport()) m_levelReport->Skip(*record);
}

void ReportManager::NewReportGameLevelTime(const std::shared_ptr<records::level_gaming>& record) {
    if (!record || !isUseNewReport()) return;
    // Writes the current mode into the caller's own record, replacing any name set there.
    record->mode_name = modeName();
    OnNewEvent(*record);
}

void ReportManager::StartLevel(int LevelId) {
    // Sends label events only: neither the tracker nor mode_Level learns of this start.
    levelLabelEvents(true, false, LevelId);
}

void ReportManager::OverLevel(int LevelId, bool IsSuccess) {
    levelLabelEvents(false, IsSuccess, LevelId);
}

void ReportManager::ReportVideo(const std::string& videFlag) {
    if (!isUseOldReport()) return;
    const std::optional<VideFlag> flag = parseVideFlag(videFlag);
    if (!flag) return;
    // Flag1 maps to the reward event, Flag2 to the alive event and Flag3 to the unlock event.
    // Inside a mode a second event follows, such as "videoalive_" plus the game name, with the
    // mode as label.
    const char* name = *flag == VideFlag::Flag3   ? ReportDefine::VideoUnlock
                       : *flag == VideFlag::Flag2 ? ReportDefine::Videoalive
                                                  : ReportDefine::Videoreward;
    ReportEvent(name, game());
    if (inMode()) ReportEvent(std::string(name) + "_" + game(), modeName());
}

}  // namespace sdk
