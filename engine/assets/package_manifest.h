// The manifest of an asset package: its version, its bundles (file, load method, tags) and the
// asset locations each bundle holds. JSON, written by the content packer:
//
//   {"package": "DefaultPackage", "version": "3",
//    "bundles": [{"name": "prefabs/card.prefab", "file": "prefabs_card.prefab.pkg",
//                 "method": 1, "size": 2048, "tags": ["level"]}],
//    "assets": {"prefabs/card.prefab": {"bundle": "prefabs/card.prefab", "asset": "Card"}}}
//
// Locations are matched without regard to letter case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::pkg {

// How a stored bundle file is opened again.
enum class LoadMethod { Normal = 0, FileOffset = 1, Memory = 2, Stream = 3 };

struct PackageBundle {
    std::string name;
    std::string file;
    LoadMethod method = LoadMethod::Normal;
    std::uint64_t size = 0;
    std::vector<std::string> tags;
    bool hasTag(const std::vector<std::string>& any) const;
};

struct PackageAsset {
    std::string bundle;
    std::string asset;  // the asset's name inside the bundle; empty: its main asset
};

class PackageManifest {
public:
    // At most this many bytes of manifest text are read.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    static std::optional<PackageManifest> parse(std::string_view text, std::string& error);
    std::string format() const;

    std::string package;
    std::string version;

    void addBundle(PackageBundle bundle);
    void addAsset(const std::string& location, PackageAsset asset);
    const std::vector<PackageBundle>& bundles() const { return bundles_; }
    const PackageBundle* bundle(std::string_view name) const;
    const PackageAsset* asset(std::string_view location) const;
    // The bundle holding the asset at location.
    const PackageBundle* bundleOf(std::string_view location) const;

private:
    std::vector<PackageBundle> bundles_;
    std::map<std::string, PackageAsset> assets_;  // lower-cased location
};

std::string lowerAscii(std::string_view text);

}  // namespace eng::pkg
