// The first-time guide's saved record, as read back from its data file.
#include "game/play/guide/guide_manager.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(guide_record) {
    gf_fuzz::quietLog();
    game::GuideData::FromJson(std::string(gf_fuzz::text(data, size)));
    return 0;
}
