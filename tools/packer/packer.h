// The content packer: reads content/, checks it, and writes the read-only content folder the
// game opens:
//
//   <out>/builtin.bundle                     the built-in resources (plain container)
//   <out>/<root files>                        content/root/ as it is ("*.enc": enciphered with
//                                             the downloaded-tables key, suffix dropped)
//   <out>/<platform>/<game>/ABFiles.txt       the bundle list (enciphered when releaseList)
//   <out>/<platform>/<game>/<bundle name>     every bundle, and the manifest bundle <game>
//
// With encipher set the list's header carries the seed; every bundle gets the 512-byte header
// in front, except "data/" bundles, which are enciphered whole with the seed (an empty seed
// selects the configuration key). Nothing is written when a check fails; unchanged bundles are
// not rebuilt (stamps in the cache folder). What was written is then read back as the game
// reads it (output_check.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "tools/packer/art.h"
#include "tools/packer/lang_check.h"
#include "tools/packer/sprite_check.h"

namespace packer {

struct PackOptions {
    fs::path contentDir;
    // More content trees whose bundles/ are packed beside contentDir's (the demos' set).
    std::vector<fs::path> extraContentDirs;
    fs::path outDir;
    fs::path cacheDir;
    std::string game = "proj_tesk";
    std::string platform = "Android";
    bool encipher = true;
    bool releaseList = true;
    std::string seed;
    int resourceVersion = 1;
    std::string versionData = "1.0.0";
    ArtTools art;
    // Language keys the game's code looks up; each needs a row in the language table.
    std::vector<std::string> codeTextKeys;
    // Texts the game's code formats, with their argument counts.
    std::vector<CodeTextFormat> codeTextFormats;
    // Sprites the game's code asks atlases for by name; each must be in its atlas.
    std::vector<CodeSpriteRef> codeSprites;
    std::function<void(const std::string&)> progress;  // one line per step
};

struct PackResult {
    bool ok = false;
    std::vector<std::string> errors;
    int built = 0;       // bundles written anew
    bool wrote = false;  // the folder was written (a later error is about what it reads back)
    int upToDate = 0;
};

PackResult pack(const PackOptions& options, const eng::ComponentRegistry& registry);

}  // namespace packer
