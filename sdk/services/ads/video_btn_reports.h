// The reports both kinds of rewarded-video button send (UIVideoBtn, ModelVideoBtn).
#pragma once

#include <string>

#include "sdk/services/ads/video_btn_data.h"

namespace sdk::video_btn {

struct ReportNames {
    std::string name, param1, param2;
};

// The show report: unable when it may not show, else show or no-ads by readiness.
void ReportShow(const ReportNames& names, bool canShow);
// "TrackVideo" of the readiness step: 1 created, 2 ready, 3 clicked.
void TrackVideo(int type);
void ReportClick(const ReportNames& names);
void ReportPlay(const ReportNames& names);
void ReportFail(const ReportNames& names);
// The success record and the label events by the row's flag: (key, game) always, then
// (key + "_" + game, label) when the row has a label. False when the row has no label.
bool ReportSuccess(const ReportNames& names, const VideoBtnData& row);
// The label-event keys of a successful video of that flag: {key, per-game key}.
std::pair<std::string, std::string> SuccessKeys(int videFlag, const std::string& game);
// The row's click sound, when it has one (-1 is none unless alwaysPlay).
void PlaySound(const VideoBtnData& row, bool alwaysPlay);

}  // namespace sdk::video_btn
