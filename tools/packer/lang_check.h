// The language table against everything that names a key: every row fills each carried
// language (the project setting's library) with the same "{n}" placeholders as its English
// text, and every key that templates, scenes or the code ask for has a row. Runs on the
// game's content only (the language table is there).
#pragma once

#include <string>
#include <vector>

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkLanguages(const Plan& plan, const fs::path& contentDir,
                    const std::vector<std::string>& codeKeys, TableReport& report);

}  // namespace packer
