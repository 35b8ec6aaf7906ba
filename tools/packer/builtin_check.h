// The built-in resources the program loads by path (not from bundles) are all there, and the
// framework's own text table among them ("Config/GFLanguageConfig", a list of rows) has unique
// keys, every key the framework and SDK code asks for, a text in every carried column and the
// same placeholders as the English text. Runs on the game's content.
#pragma once

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

void checkBuiltins(const Plan& plan, const fs::path& contentDir, TableReport& report);

}  // namespace packer
