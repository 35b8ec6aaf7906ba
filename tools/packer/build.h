// Builds one planned bundle into container bytes: renders and packs art, synthesises sounds,
// copies fonts, tables and JSON data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/packer/art.h"
#include "tools/packer/plan.h"

namespace packer {

std::optional<std::vector<std::uint8_t>> buildBundle(const Plan& plan, const PlannedBundle& bundle,
                                                     const ArtTools& tools, std::string& error);
// The WAV bytes of a sound asset: synthesised from its recipe or read from its file.
std::optional<std::vector<std::uint8_t>> soundBytes(const PlannedAsset& asset, std::string& error);
// Every file whose bytes go into the asset (for rebuild decisions).
std::vector<fs::path> inputsOf(const Plan& plan, const PlannedAsset& asset);

}  // namespace packer
