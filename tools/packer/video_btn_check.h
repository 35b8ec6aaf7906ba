// The check of the rewarded-video button table "VideoBtnConfig" in "data/config": rows map
// onto the row type with unique ids, VideFlag and showType lie in 0..2 (a Condition row, 0,
// is shown by no game window: warned), AudioId is -1 or a sound of "AudioConfig", and every
// video button placed on a template names a row of the table.
#pragma once

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkVideoButtonTable(const Plan& plan, const fs::path& contentDir, TableReport& report);

}  // namespace packer
