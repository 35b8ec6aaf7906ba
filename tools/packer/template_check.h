// The game's window and item templates hold what their classes bind: every template the code
// opens exists, its root carries the outlet list, and every outlet the class asks for is listed
// once, naming an object that carries the outlet's component (plus the extra components the
// code reads there: tap catchers, opacity groups, animations). Runs on the game's content.
#pragma once

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkGameTemplates(const Plan& plan, const fs::path& contentDir, TableReport& report);

}  // namespace packer
