// The checks run before anything is written: every JSON file parses, every table row parses,
// every template and scene object has known components and fields, and every asset reference
// (sprites, sounds, fonts, materials, templates) resolves to planned content. Each error names
// the file and the place inside it. The references found become the bundles' dependencies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "tools/packer/plan.h"

namespace packer {

std::vector<std::string> check(Plan& plan, const fs::path& contentDir,
                               const eng::ComponentRegistry& registry, const fs::path& scratchDir);

}  // namespace packer
