// The level tracker of the report manager: turns the game's level reports into JSON events
// while enforcing the order they may come in, counts the level's played time in its own
// 30-second steps, and adds the framework's pause and focus changes to the stream.
//
//   LvNoStart --Start--> LvRunning --Fail--> LvCanRevive --Revive--> LvRunning
//   LvRunning --Pause/Quit--> LvPause/LvQuit --Continue--> LvRunning
//   LvRunning --Complete/GameDraw/Skip--> LvNoStart          any --Stop--> LvNoStart
//
// A report in a state that does not allow it is not sent: a login_nethttperror event whose
// login_uid is the violation's text goes out instead. A level's unfinished step
// (level_gaming) is sent before the event that ends or pauses the level. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/services/report/play_timer.h"
#include "sdk/services/report/records.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {

class ReportManager::LevelReportTracker {
public:
    enum class LevelReportState {
        LvNoStart = 0,
        LvCanRevive = 1,
        LvQuit = 2,
        TempNone = 100,
        LvRunning = 101,
        LvPause = 102
    };
    static std::string_view StateName(LevelReportState state);

    explicit LevelReportTracker(ReportManager& manager);

    bool m_IsActivePause = false;
    LevelReportState State() const { return m_LvReportState; }
    int LevelId() const { return m_LvId; }
    const Timer& LevelTimer() const { return m_LvTimer; }

    void Start(records::game_start& record);
    void Quit();
    void Progress(records::game_progress& record);
    void Foul(records::game_foul& record);
    void Fail(records::game_fail& record);
    void Revive(records::game_revive& record);
    void Complete(records::game_complete& record);
    void GameDraw(records::game_draw& record);
    void Skip(records::game_skip& record);
    void Pause(records::game_pause& record);
    void Pause();
    void Continue(records::game_continue& record);
    void Continue();
    void GamePause(bool IsPause);
    void GameFocus(bool IsFocus);
    void Update();
    void Stop();
    void Draw();
    void PauseLv(bool IsPause);

private:
    bool CheckLvRunning();
    void ReportError(const std::string& ErrorMsg);
    void ReportGameLvTimes(int time, int totalTimes);
    void LVGameForeground();
    void LVGameBackground();
    template <class T>
    std::shared_ptr<T> cached();
    int levelSeconds() const { return m_LvTimer.TotalTime(); }
    template <class T>
    void sendTimed(T& record);

    ReportManager& manager_;
    LevelReportState m_LvReportState = LevelReportState::LvNoStart;
    int m_LvId = 0;
    Timer m_LvTimer;
};

}  // namespace sdk
