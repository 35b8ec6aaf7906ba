// What the packer will write, read from content/ before anything is built: every bundle with
// its ordered assets and their source files. Folder rules are in content/README.md.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace packer {

namespace fs = std::filesystem;

struct PlannedAsset {
    std::string name;
    std::string kind;  // an eng asset kind
    fs::path source;   // the content file (the atlas folder for an atlas)
    std::string
        logicalPath;  // the content path it answers to ("UIAtlas/Common", "Audio/Once/click")
    std::vector<std::string> sprites;  // atlas: sprite names, in packing order
};

struct PlannedBundle {
    std::string name;                    // the bundle name requests use
    std::vector<PlannedAsset> assets;    // the first is the main asset
    std::set<std::string> dependencies;  // direct, filled by the checks
    std::string inputHash;               // of every input; decides whether to rebuild
};

struct Plan {
    std::map<std::string, PlannedBundle> bundles;  // by name
    PlannedBundle builtin;                         // built-in resources, by content path
    std::vector<fs::path> rootFiles;               // copied to the content folder as they are
    const PlannedBundle* bundleFor(const std::string& name) const;
    const PlannedAsset* find(const PlannedBundle& b, const std::string& name,
                             const std::string& kind) const;
};

// Reads the folder tree; errors name the file that breaks a rule.
Plan makePlan(const fs::path& contentDir, const std::vector<fs::path>& extraContentDirs,
              std::vector<std::string>& errors);

// Sprite name of an atlas source file: its name without the last extension.
std::string spriteName(const fs::path& file);
bool isSpriteSource(const fs::path& file);

}  // namespace packer
