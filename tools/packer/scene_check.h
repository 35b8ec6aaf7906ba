// The game's two bundle scenes hold the objects the code finds by name or path, with the
// components it reads from them, and none of the objects the code makes itself. The entry's
// game name must be the packed game's, its game id in the id range. Runs when the content
// has the game's main scene.
#pragma once

#include <string>

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkScenes(const Plan& plan, const fs::path& contentDir, const std::string& game,
                 TableReport& report);

}  // namespace packer
