// The checks of the framework's media tables in "data/config": "AudioConfig" (the game's 19
// sound ids, kinds and voices, the clips they name) and "EffectConfig" (kinds and the
// templates they name). Clips and templates are looked up only when the content has any.
#pragma once

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkMediaTables(const Plan& plan, const fs::path& contentDir, TableReport& report);

}  // namespace packer
