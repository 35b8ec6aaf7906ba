/*
 * Checks each level report against the current state, moves the state on, and sends the event
 * through the report manager. The state, the level id and the level timer are shared by all
 * reports. Pausing the timer calls back into the tracker at once, which sends the unfinished step,
 * so the handlers pause it before they send their own event. The owner must call Update each frame
 * for time to count.
 */
#include "sdk/services/report/level_report_tracker.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"

namespace sdk {
namespace {

using State = ReportManager::LevelReportTracker::LevelReportState;

void log(const std::string& text) {
    gf::CLog::ReportLog(text);
}

// Relies on the enum's numbers: LvPause (102) is in a level, LvQuit (2) and LvCanRevive (1) are
// not.
bool inLevel(State s) {
    return static_cast<int>(s) >= static_cast<int>(State::TempNone);
}

template <class T>
void stampMode(T& record) {
    record.mode_name = gf::AppSetting::mineGameModelName;
}

}  // namespace

std::string_view ReportManager::LevelReportTracker::StateName(LevelReportState state) {
    switch (state) {
        case State::LvNoStart:
            return "LvNoStart";
        case State::LvCanRevive:
            return "LvCanRevive";
        case State::LvQuit:
            return "LvQuit";
        case State::TempNone:
            return "TempNone";
        case State::LvRunning:
            return "LvRunning";
        case State::LvPause:
            return "LvPause";
    }
    return "";
}

// The callback captures this, so the tracker must stay at one address, and the manager must
// outlive it.
ReportManager::LevelReportTracker::LevelReportTracker(ReportManager& manager)
    : manager_(manager),
      m_LvTimer([this](int time, int total) { ReportGameLvTimes(time, total); }) {}

// Stamps the level id held at the moment of the call.
template <class T>
std::shared_ptr<T> ReportManager::LevelReportTracker::cached() {
    auto record = manager_.GetNewReportJsonData<T>(false, false);
    record->mode_level = m_LvId;
    return record;
}

// Not a pure test: a failed check also sends the error event.
bool ReportManager::LevelReportTracker::CheckLvRunning() {
    if (m_LvReportState == State::LvRunning) return true;
    ReportError("上报不合规：关卡未开始" + std::string(StateName(m_LvReportState)));
    return false;
}

// A level event with its mode and the level's play time so far.
template <class T>
void ReportManager::LevelReportTracker::sendTimed(T& record) {
    stampMode(record);
    record._duration = levelSeconds();
    manager_.OnNewEvent(record);
}

void ReportManager::LevelReportTracker::ReportError(const std::string& ErrorMsg) {
    auto record = manager_.GetNewReportJsonData<records::login_nethttperror>(true, false);
    record->login_uid = ErrorMsg;
    manager_.NewReport_login_nethttperror(record);
}

void ReportManager::LevelReportTracker::Start(records::game_start& record) {
    log("上报关卡开始");
    m_IsActivePause = false;
    // The previous level's unfinished step still goes out under its own id.
    if (m_LvReportState == State::LvRunning) m_LvTimer.Pause();
    m_LvTimer.Start();
    m_LvReportState = State::LvRunning;
    // Must follow the timer pause above, whose step event reads the old id. A record without a
    // level gives 0.
    m_LvId = record.mode_level.value_or(0);
    stampMode(record);
    manager_.OnNewEvent(record);
}

// From LvRunning this sends a game_pause event on the way; from LvPause it sends nothing. LvQuit
// is set last because Pause sets LvPause. Other states are ignored without an error event.
void ReportManager::LevelReportTracker::Quit() {
    if (m_LvReportState != State::LvRunning && m_LvReportState != State::LvPause) return;
    log("上报关卡离开");
    if (m_LvReportState != State::LvPause) Pause();
    m_LvReportState = State::LvQuit;
}

void ReportManager::LevelReportTracker::Progress(records::game_progress& record) {
    log("上报关卡进度");
    if (!CheckLvRunning()) return;
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Foul(records::game_foul& record) {
    log("上报关卡Foul");
    if (!CheckLvRunning()) return;
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Fail(records::game_fail& record) {
    log("上报关卡失败");
    if (!CheckLvRunning()) return;
    // Sends the open step first. With 42.7 seconds played and a step reported at 30.0,
    // level_gaming goes out with 12, then game_fail with 42.
    m_LvTimer.Pause();
    m_LvReportState = State::LvCanRevive;
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Revive(records::game_revive& record) {
    log("上报关卡复活");
    if (m_LvReportState != State::LvCanRevive) {
        ReportError("上报不合规：复活必须在失败上报后面");
        return;
    }
    m_IsActivePause = false;
    m_LvReportState = State::LvRunning;
    // Continue keeps the total, so time played before the failure still counts.
    m_LvTimer.Continue();
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Complete(records::game_complete& record) {
    log("上报关卡完成");
    if (!CheckLvRunning()) return;
    m_LvTimer.Pause();
    m_LvReportState = State::LvNoStart;
    sendTimed(record);
}

void ReportManager::LevelReportTracker::GameDraw(records::game_draw& record) {
    log("上报关卡平局");
    if (!CheckLvRunning()) return;
    m_LvTimer.Pause();
    m_LvReportState = State::LvNoStart;
    sendTimed(record);
}

// Unlike its neighbours, accepted in every state: outside LvRunning the event goes out with
// duration 0 and the state stays.
void ReportManager::LevelReportTracker::Skip(records::game_skip& record) {
    if (m_LvReportState == State::LvRunning) {
        m_LvTimer.Pause();
        m_IsActivePause = false;
        m_LvReportState = State::LvNoStart;
        stampMode(record);
        record._duration = levelSeconds();
    } else {
        record._duration = 0;
    }
    manager_.OnNewEvent(record);
}

void ReportManager::LevelReportTracker::Pause(records::game_pause& record) {
    log("上报关卡暂停");
    if (!CheckLvRunning()) {
        m_IsActivePause = false;
        return;
    }
    m_LvReportState = State::LvPause;
    m_LvTimer.Pause();
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Pause() {
    Pause(*cached<records::game_pause>());
}

// LvQuit is allowed too, so a level that was left can be resumed with its time intact.
void ReportManager::LevelReportTracker::Continue(records::game_continue& record) {
    log("上报关卡继续");
    if (m_LvReportState != State::LvQuit && m_LvReportState != State::LvPause) {
        ReportError("上报不合规：继续上报 状态不对[" + std::string(StateName(m_LvReportState)) +
                    "]");
        return;
    }
    m_LvReportState = State::LvRunning;
    m_LvTimer.Continue();
    sendTimed(record);
}

void ReportManager::LevelReportTracker::Continue() {
    Continue(*cached<records::game_continue>());
}

// After Quit the state is no longer in a level, so a framework resume cannot restart it.
void ReportManager::LevelReportTracker::GamePause(bool IsPause) {
    if (!inLevel(m_LvReportState)) return;
    if (IsPause)
        Pause();
    else
        Continue();
}

// Focus changes only send events; state and timer are left alone.
void ReportManager::LevelReportTracker::GameFocus(bool IsFocus) {
    if (!inLevel(m_LvReportState)) return;
    if (IsFocus)
        LVGameForeground();
    else
        LVGameBackground();
}

void ReportManager::LevelReportTracker::LVGameForeground() {
    log("m_LvReportState=" + std::string(StateName(m_LvReportState)));
    if (m_LvReportState == State::LvNoStart) return;
    log("上报关卡前台");
    auto record = cached<records::game_foreground>();
    record->_duration = levelSeconds();
    stampMode(*record);
    manager_.OnNewEvent(*record);
}

void ReportManager::LevelReportTracker::LVGameBackground() {
    if (m_LvReportState == State::LvNoStart) return;
    log("上报关卡后台");
    auto record = cached<records::game_background>();
    record->_duration = levelSeconds();
    stampMode(*record);
    manager_.OnNewEvent(*record);
}

// The duration here is the step's own length, while the other level events carry the total.
void ReportManager::LevelReportTracker::ReportGameLvTimes(int time, int) {
    auto record = cached<records::level_gaming>();
    record->_duration = time;
    stampMode(*record);
    manager_.OnNewEvent(*record);
}

void ReportManager::LevelReportTracker::Update() {
    if (m_LvReportState == State::LvRunning) m_LvTimer.Update();
}

// Sends the last open step, still under the current level id, but no event of its own.
void ReportManager::LevelReportTracker::Stop() {
    m_LvTimer.Stop();
    m_LvReportState = State::LvNoStart;
}

// Pauses the level without a game_pause event; an open step is still sent.
void ReportManager::LevelReportTracker::Draw() {
    if (!CheckLvRunning()) return;
    m_LvReportState = State::LvPause;
    m_LvTimer.Pause();
}

// No order check: call it only within a level, since false sets LvRunning from any state.
void ReportManager::LevelReportTracker::PauseLv(bool IsPause) {
    m_LvReportState = IsPause ? State::LvPause : State::LvRunning;
    if (IsPause)
        m_LvTimer.Pause();
    else
        m_LvTimer.Continue();
}

}  // namespace sdk
