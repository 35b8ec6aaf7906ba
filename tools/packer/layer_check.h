// Every sorting layer a template or scene names is one the renderer knows: an unknown name
// would silently draw in "Default", under the windows.
#pragma once

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkSortingLayers(const Plan& plan, const fs::path& contentDir, TableReport& report);

}  // namespace packer
