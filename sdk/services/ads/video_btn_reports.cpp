/*
 * Sends the button reports through the report manager and plays the click sound. Each report is
 * dropped silently when there is no manager, so buttons call these functions without checking. The
 * functions keep no state; names and row come from the caller.
 */
#include "sdk/services/ads/video_btn_reports.h"

#include "framework/kernel/core/app_setting.h"
#include "framework/media/audio/audio_facades.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/report/report_manager.h"

namespace sdk::video_btn {

void ReportShow(const ReportNames& n, bool canShow) {
    auto* reports = ReportManager::Instance();
    if (!reports) return;
    auto* ads = AdsManager::Instance();
    // A missing ads manager counts as not ready, so an allowed showing is then reported as no-ads.
    const bool ready = ads && ads->isVideoReady();
    if (!canShow)
        reports->NewReportVideoUnable(n.name);
    else if (ready)
        reports->NewReportVideoShow(n.name, n.param1, n.param2);
    else
        reports->NewReportVideoNoAds(n.name);
}

void TrackVideo(int type) {
    if (auto* reports = ReportManager::Instance()) reports->TrackVideo(type);
}

void ReportClick(const ReportNames& n) {
    TrackVideo(3);
    if (auto* reports = ReportManager::Instance())
        reports->NewReportVideoClick(n.name, n.param1, n.param2);
}

void ReportPlay(const ReportNames& n) {
    if (auto* reports = ReportManager::Instance())
        reports->NewReportVideoPlay(n.name, n.param1, n.param2);
}

void ReportFail(const ReportNames& n) {
    if (auto* reports = ReportManager::Instance())
        reports->NewReportVideoFail(n.name, n.param1, n.param2);
}

// Flag 1 with game "abc" gives {"videoalive", "videoalive_abc"}; a flag outside 0 to 2 gives two
// empty keys.
std::pair<std::string, std::string> SuccessKeys(int videFlag, const std::string& game) {
    switch (videFlag) {
        case 2:
            return {"videounlock", "videounlock_" + game};
        case 1:
            return {"videoalive", "videoalive_" + game};
        case 0:
            return {"videoreward", "videoreward_" + game};
        default:
            return {};
    }
}

bool ReportSuccess(const ReportNames& n, const VideoBtnData& row) {
    auto* reports = ReportManager::Instance();
    const std::string& game = gf::AppSetting::MineGameName();
    auto [key, gameKey] = SuccessKeys(row.VideFlag, game);
    if (reports) {
        reports->NewReportVideoSuccess(n.name, n.param1, n.param2);
        reports->ReportEvent(key, game, 1);
    }
    // The result depends on the row's own label, not on n.name, which may be custom, nor on
    // whether a manager exists. Both button classes call OnSuccessWithoutReportLabel on false.
    if (row.ReportLable.empty()) return false;
    if (reports) reports->ReportEvent(gameKey, row.ReportLable, 1);
    return true;
}

void PlaySound(const VideoBtnData& row, bool alwaysPlay) {
    // UIVideoBtn passes false and stays silent at -1; ModelVideoBtn passes true, so -1 goes on to
    // the audio manager.
    if (row.AudioId == -1 && !alwaysPlay) return;
    gf::UIAudioManager::Instance().Play(gf::AudioCompositeType::Parallel, {row.AudioId});
}

}  // namespace sdk::video_btn
