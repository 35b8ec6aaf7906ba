// The packed content folder read back the way the game reads it, after the packer wrote it:
// the keyword table maps the game to its folder; "ABFiles.txt" deciphers, has LF lines only and
// lists every bundle file with its MD5 and size, bundle names in lower case; the manifest bundle
// (named as the game) is listed and knows every listed bundle, whose dependencies are listed
// too; with a four-field header every bundle carries the 512-byte header of its own MD5 and
// "data/" bundles decipher whole with the seed; every bundle the game's code asks for is
// listed. Errors name the file and the entry.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/plan.h"
#include "tools/packer/sprite_check.h"

namespace packer {

struct PackedFolder {
    fs::path outDir;
    std::string game = "proj_tesk";
    std::string platform = "Android";
    bool releaseList = true;                    // the list itself is enciphered
    std::vector<std::string> requestedBundles;  // bundle names the code asks for
};

std::vector<std::string> checkPackedFolder(const PackedFolder& folder);

// The bundles the game's code asks for by name, when the content is the game's (its tables
// are there): the tables, the two scenes, the UI root, every window and item template the code
// opens, the atlases it loads sprites from and the sounds of the sound table.
std::vector<std::string> gameBundleRequests(const Plan& plan,
                                            const std::vector<CodeSpriteRef>& codeSprites);

}  // namespace packer
