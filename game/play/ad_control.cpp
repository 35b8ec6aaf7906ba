/*
 * Turns level events into log lines, pause requests and SDK report records, and shows the
 * interstitials for settling and reviving. The report methods with a record pass through the
 * Report template, which fetches the record, stamps the level on it and lets the caller's lambda
 * send it. If an SDK manager is absent the SDK step is skipped, but the log line is still written.
 */
#include "game/play/ad_control.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/startup/app_info.h"
#include "game/play/level_control.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/report/records.h"
#include "sdk/services/report/report_manager.h"

namespace game {

// Counts in a ring: with target 30, a count of 29 becomes 0. A target of zero or less leaves the
// count alone, which also avoids a division by zero.
void AdControl::AddStep(int target) {
    if (target > 0) stepCount = (stepCount + 1) % target;
}

void AdControl::ReportStartLeve(int index) {
    gf::CLog::Log("上报关卡开始：", index);
}

void AdControl::ReportLevelSucceed(int index) {
    gf::CLog::Log("上报关卡结束：", index, "完成该关卡的步数为:", LevelControl::I().CurLevelStep());
}

namespace {

// Interstitials pause the game while they show only on the store release.
bool IsPauseGame() {
    return gf::APPInfo::releasePlatform() == gf::EReleasePlatform::RPGoogle;
}

// R picks the record type and send the matching ReportManager method. Nothing is sent without a
// manager or when it yields no record, so send can use both unchecked.
template <class R, class Send>
void Report(int index, Send send) {
    sdk::ReportManager* reports = sdk::ReportManager::Instance();
    if (!reports) return;
    auto record = reports->GetNewReportJsonData<R>(true, false);
    if (!record) return;
    record->mode_level = index;
    send(*reports, record);
}

// The pause argument comes from the local IsPauseGame, which tests the platform;
// GameFrameEntry::IsPauseGame tells whether the game is paused now.
void ShowInterstitial(const char* name) {
    if (sdk::AdsManager* ads = sdk::AdsManager::Instance())
        ads->ShowInterstNew(name, IsPauseGame());
}

}  // namespace

void AdControl::ReportLevelPause(int index) {
    gf::GameFrameEntry::PauseGame(true, true);
    Report<sdk::records::game_pause>(index, [](auto& r, auto& rec) { r.NewReportGamePause(rec); });
    gf::CLog::Log("上报关卡暂停：", index);
}

void AdControl::ReportLevelContinue(int index) {
    // A resume without a pause sends no record and writes no log line.
    if (!gf::GameFrameEntry::IsPauseGame()) return;
    gf::GameFrameEntry::PauseGame(false, true);
    Report<sdk::records::game_continue>(index,
                                        [](auto& r, auto& rec) { r.NewReportGameContinue(rec); });
    gf::CLog::Log("上报关卡继续：", index);
}

void AdControl::ReportLevelFail(int index) {
    Report<sdk::records::game_fail>(
        index, [index](auto& r, auto& rec) { r.NewReportGameFail(rec, index); });
    gf::CLog::Log("上报关卡失败：", index);
}

void AdControl::ReportRevive(int index) {
    Report<sdk::records::game_revive>(index,
                                      [](auto& r, auto& rec) { r.NewReportGameRevive(rec); });
    gf::CLog::Log("上报复活：", index);
}

void AdControl::ShowGameSettleInsertAD() {
    ShowInterstitial("ComOrderInsertAD");
    gf::CLog::Log("显示结算插屏");
}

void AdControl::ShowReviveAD() {
    ShowInterstitial("ReviveInsertAD");
    gf::CLog::Log("显示重玩插屏插屏");
}

}  // namespace game
