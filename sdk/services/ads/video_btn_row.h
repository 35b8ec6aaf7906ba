// One row of the rewarded-video button table "VideoBtnConfig" (video_btn_data.h reads it):
// what the video is for, when the button shows, its click sound and its report names.
// Enumerations are numbers in the table.
#pragma once

#include <string>
#include <tuple>

#include "framework/kernel/config/base_config.h"

namespace sdk {

enum class VideFlag;  // report_manager.h: 0 reward, 1 revive, 2 unlock

// When a button is shown.
enum class BtnShowType {
    Condition = 0,     // hidden until the game asks CheckCanShowVideo and a video is ready
    SingleShow = 1,    // shown, bound to the AdsVideo switch
    MultipleShow = 2,  // as SingleShow, and the readiness reports repeat after every video
};

struct VideoBtnData : gf::BaseConfig {
    int id = 0;
    int VideFlag = 0;  // sdk::VideFlag as a number
    int showType = 0;  // BtnShowType as a number
    int AudioId = -1;
    std::string Video_param1;
    std::string Video_param2;
    std::string ReportLable;

    sdk::VideFlag videFlag() const { return static_cast<sdk::VideFlag>(VideFlag); }
    BtnShowType ShowType() const { return static_cast<BtnShowType>(showType); }

    static constexpr auto JsonFields() {
        return std::tuple{gf::jsonField("id", &VideoBtnData::id),
                          gf::jsonField("VideFlag", &VideoBtnData::VideFlag),
                          gf::jsonField("showType", &VideoBtnData::showType),
                          gf::jsonField("AudioId", &VideoBtnData::AudioId),
                          gf::jsonField("Video_param1", &VideoBtnData::Video_param1),
                          gf::jsonField("Video_param2", &VideoBtnData::Video_param2),
                          gf::jsonField("ReportLable", &VideoBtnData::ReportLable)};
    }
};

}  // namespace sdk
