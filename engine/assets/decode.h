// Turns the bytes of one index entry into the asset of its kind (see bundle.h for the forms).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

namespace eng {

std::shared_ptr<Asset> decodeAsset(Bundle& bundle, const BundleIndexEntry& entry,
                                   std::vector<std::uint8_t> bytes, std::string& error);
// A font of these bytes (its index entry gives size and face).
std::shared_ptr<Font> decodeFont(const BundleIndexEntry& entry, SharedBytes bytes,
                                 std::string& error);
// Drops what an asset holds (pixels, bytes, data) when its bundle unloads with its objects.
void releaseAsset(Asset& asset);
// A colour as "#RRGGBB[AA]" or [r, g, b, a]; false when malformed.
bool readColor(const nlohmann::json& j, Color& out);

}  // namespace eng
