// The rewarded-video button table "VideoBtnConfig": one row per button id saying what the
// video is for, when the button shows, its click sound and its report names; and the
// registry that reads it once and answers lookups by id.
//
//   auto row = sdk::VideoBtnManager::GetVideoBtnData(107);   // nullptr when there is none
//   if (row && row->videFlag() == sdk::VideFlag::Flag3) ...
//
// The registry reads the table at the first lookup after start or after ResetLoaded (every
// InitSDK calls it); the first row of an id wins, later ones are logged. Rows are shared:
// every button of one id holds the same row, and a reload does not change the rows buttons
// already hold. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/signal.h"
#include "sdk/core/video_button.h"
#include "sdk/services/ads/video_btn_row.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {

// A button's click or outcome event: listeners of one bool, called in the order of adding.
using VideoBtnEvent = eng::Signal<bool>;

class VideoBtnManager {
public:
    using Row = std::shared_ptr<const VideoBtnData>;
    using Rows = std::map<int, Row>;

    static constexpr const char* TableName = "VideoBtnConfig";

    // The row of the id, or nullptr (logged "未找到视频按钮数据===[id]").
    static Row GetVideoBtnData(int id);
    // Replaces the rows; the table is not read again until the next ResetLoaded.
    static void SetVideoBtnData(Rows rows);
    static void ResetLoaded() { isLoaded = false; }

    // The rows of one table text (a JSON array, or an object holding them under "Datas");
    // rows that are not rows of the table are logged and skipped, so is a repeated id.
    static Rows ParseTable(const std::string& text);

    static bool IsLoaded() { return isLoaded; }
    static const Rows& VideoBtnDatas() { return videoBtnDatas; }

private:
    static void LoadVideoBtnData();

    static inline bool isLoaded = false;
    static inline Rows videoBtnDatas;
};

}  // namespace sdk
