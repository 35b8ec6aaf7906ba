// gf_packer: packs content/ into the read-only content folder (see tools/packer/packer.h).
//
//   gf_packer --content DIR [--extra DIR]... --out DIR --cache DIR [--game NAME] [--platform NAME]
//             [--plain] [--plain-list] [--seed TEXT] [--version N] [--version-data TEXT]
//             [--rsvg PATH] [--emoji-font PATH] [--stamp FILE]
//   gf_packer --package qev|stream|memory|plain --from PACKED_DIR --out DIR [--game NAME]
//             [--platform NAME] [--seed TEXT] [--package-version N]
//             (an asset package of a packed content folder, on request)
#include <charconv>
#include <iostream>

#include "engine/core/log.h"
#include "framework/data/encoding/file_bytes.h"
#include "game/registry/register_all.h"
#include "tools/packer/package_writer.h"
#include "tools/packer/packer.h"

// Returns 0 on success, 1 when packing or packaging reports failure and 2 for a bad command line.
int main(int argc, char** argv) {
    packer::PackOptions o;
    packer::PackageOptions package;
    std::string stamp;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. At the end of the list it exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << "gf_packer: " << a << " needs a value\n";
                std::exit(2);
            }
            return args[++i];
        };
        if (a == "--content")
            o.contentDir = value();
        else if (a == "--extra")
            o.extraContentDirs.push_back(value());
        else if (a == "--out")
            o.outDir = value();
        else if (a == "--cache")
            o.cacheDir = value();
        else if (a == "--game")
            o.game = value();
        else if (a == "--platform")
            o.platform = value();
        else if (a == "--plain")
            o.encipher = false;
        else if (a == "--plain-list")
            o.releaseList = false;
        else if (a == "--seed")
            o.seed = value();
        else if (a == "--version-data")
            o.versionData = value();
        else if (a == "--rsvg")
            o.art.rsvgConvert = value();
        else if (a == "--emoji-font")
            o.art.emojiFont = value();
        else if (a == "--stamp")
            stamp = value();
        else if (a == "--package")
            package.form = value();
        else if (a == "--from")
            package.contentDir = value();
        else if (a == "--package-version")
            package.version = value();
        else if (a == "--version") {
            // Kept in a named string because from_chars returns a pointer into it. The whole text
            // must be used up: "12x" stops at the x and is refused, as are an empty value and a
            // number too big for the field.
            auto v = value();
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.resourceVersion);
            if (ec != std::errc() || p != v.data() + v.size()) {
                std::cerr << "gf_packer: bad --version " << v << '\n';
                return 2;
            }
        } else {
            std::cerr << "gf_packer: unknown argument " << a << '\n';
            return 2;
        }
    }
    // --from, not --package, selects this mode. The shared options are copied here, after the
    // whole command line is read, so their order does not matter. It returns before the check on
    // --content and --cache, which packaging does not need.
    if (!package.contentDir.empty()) {
        package.outDir = o.outDir;
        package.game = o.game;
        package.platform = o.platform;
        package.seed = o.seed;
        auto r = packer::writePackage(package);
        for (auto& e : r.errors) std::cerr << "gf_packer: error: " << e << '\n';
        std::cout << "gf_packer: " << r.bundles << " package bundles (" << package.form << ")\n";
        return r.ok ? 0 : 1;
    }
    // Checked after the package branch, as these three are required just for packing.
    if (o.contentDir.empty() || o.outDir.empty() || o.cacheDir.empty()) {
        std::cerr << "usage: gf_packer --content DIR --out DIR --cache DIR [options]\n";
        return 2;
    }
    eng::log::setConsole(false);
    o.art.cacheDir = o.cacheDir;
    // std::endl flushes each line, so progress shows while the pack runs, even when the output
    // goes to a pipe.
    o.progress = [](const std::string& line) { std::cout << "gf_packer: " << line << std::endl; };
    // Must be filled before pack() receives it.
    eng::ComponentRegistry registry;
    game::RegisterAllComponents(registry);
    // The text keys, formats and sprites that the game code lists are handed over as option data,
    // so these too must be set before pack() runs.
    o.codeTextKeys = game::CodeTextKeys();
    for (auto& [key, args] : game::CodeTextFormats()) o.codeTextFormats.push_back({key, args});
    for (auto& s : game::CodeSprites()) o.codeSprites.push_back({s.atlas, s.sprite, s.place});
    auto result = packer::pack(o, registry);
    // Printed before the result is judged, so errors show up whichever way it went.
    for (auto& e : result.errors) std::cerr << "gf_packer: error: " << e << '\n';
    if (!result.ok) {
        // `wrote` tells the two failures apart: errors found before writing leave the old folder
        // as it was, while errors from reading back mean it already holds the new content.
        std::cerr << "gf_packer: " << result.errors.size()
                  << (result.wrote ? " error(s) reading the written content folder back\n"
                                   : " error(s); the content folder was not changed\n");
        return 1;
    }
    // Reached just after a successful pack, so a failed run does not renew the stamp and a build
    // step that depends on it runs again.
    if (!stamp.empty()) gf::fileio::writeText(stamp, "packed\n");
    return 0;
}
