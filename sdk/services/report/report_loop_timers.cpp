// The report operations that sit on the framework's loop timers, and the start-time report.
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/time/time_module.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {
namespace {

gf::TimeModule& timeModule() {
    return gf::GameFrameEntry::GetModule<gf::TimeModule>();
}

}  // namespace

void ReportManager::AddGmaeModeTimer(const std::string& name) {
    // The two checks together keep at most one entry in the map. With "A" running, a second "A"
    // stops at this check and "B" at the next one, so a mode's timer must be stopped before
    // another is added.
    if (dicGameModelLoopTimer.count(name)) {
        gf::CLog::Error("已存在当前模式[" + name + "]的计时器");
        return;
    }
    if (!dicGameModelLoopTimer.empty()) {
        gf::CLog::Error("模式计时器必须唯一，请先停掉之前的模式计时器");
        return;
    }
    // The callback holds this and reports each finished step through modeStep. The returned handle
    // is the key to removing the timer later, so it is stored under the mode name.
    dicGameModelLoopTimer[name] = timeModule().AddLoopTimer(
        30, true, [this](int s) { ReportGameModelTimes(s); }, true, false);
}

void ReportManager::StopGameModeTimer(const std::string& name) {
    auto it = dicGameModelLoopTimer.find(name);
    if (it == dicGameModelLoopTimer.end()) return;
    // The time module hands the unfinished seconds to the callback at once.
    timeModule().RemoveLoopTimer(it->second, [this](int s) { RemoveGameModeLoopTimer(s); });
    // Erasing frees the single slot for the next mode. The callback path above does not touch the
    // map, so the iterator is still valid here.
    dicGameModelLoopTimer.erase(it);
}

void ReportManager::ReportGameModelPlayTime(int times) {
    eng::log::info("Old---ReportGameModelPlayTime");
    modeStep(times);
}

// Passes no callback, so unlike StopGameModeTimer this path asks for no report of leftover
// seconds.
void ReportManager::removeModeLoopTimers() {
    for (const auto& [name, handle] : dicGameModelLoopTimer) timeModule().RemoveLoopTimer(handle);
    dicGameModelLoopTimer.clear();
}

void ReportManager::ReportGameStartTimes() {
    // The cast drops the fraction, so 12.9 becomes "12".
    const std::string seconds =
        std::to_string(static_cast<long long>(eng::time().realtimeSinceStartup));
    // The flag reads the other way round from its name: 0 means this is the first start, and the
    // branch below sets it to 1.
    if (gf::GlobalData::IsFirstStart() != 0) {
        ReportEvent("OpenTime", ReportDefine::StartGametimes + seconds);
        return;
    }
    ReportEvent("OpenTime", ReportDefine::FirsStartGametimes + seconds);
    gf::GlobalData::SetIsFirstStart(1);
    gf::UserDataPrefs::OnSave();
}

int ReportManager::GetGameLevelTime() {
    return timeModule().GetLoopTimerValue(levelLoopTimer);
}

void ReportManager::StopGameLoopTimer(bool IsReportLastTimes) {
    // The handle -1 means no timer. It is restored at the end, so a second stop does nothing.
    if (levelLoopTimer == -1) return;
    if (IsReportLastTimes)
        timeModule().RemoveLoopTimer(levelLoopTimer, [](int) {});
    else
        timeModule().RemoveLoopTimer(levelLoopTimer);
    levelLoopTimer = -1;
}

void ReportManager::PauseGameLoopTimer() {
    timeModule().PauseLoopTimer(levelLoopTimer,
                                [this](int) { timeModule().ResetLoopTimer(levelLoopTimer); });
}

void ReportManager::PlayGameLoopTimer() {
    timeModule().PlayLoopTimer(levelLoopTimer);
}

}  // namespace sdk
