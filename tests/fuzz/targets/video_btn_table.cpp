// The rewarded-video button table's text, in either form, mapped onto its rows.
#include "sdk/services/ads/video_btn_data.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(video_btn_table) {
    gf_fuzz::quietLog();
    sdk::VideoBtnManager::ParseTable(std::string(gf_fuzz::text(data, size)));
    return 0;
}
