// The checks of the game's configuration tables ("data/config"): every table present and in
// the object form, every row mapping onto its row type with no unknown field, unique keys, and
// the references between tables (an order's stars have milk teas, a milk tea's formulations
// exist, the guide's boxes are open, ...). They run when the content holds the game's tables
// (the milk-tea table is there); sprites are looked up in the atlases as the code loads them, and
// text keys in the language table when it is there.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/plan.h"

namespace packer {

struct TableReport {
    std::vector<std::string> errors;    // the content cannot ship
    std::vector<std::string> warnings;  // plays, but not as intended
};

TableReport checkGameTables(const Plan& plan, const fs::path& contentDir);

}  // namespace packer
