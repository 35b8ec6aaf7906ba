/*
 * Walks the content folders and decides for each file its bundle, asset name and kind. makePlan
 * runs a Scanner over bundles/ of the main tree, then of each extra tree, then over builtin/, and
 * all of them fill one Plan and one error list, so a clash between two trees is found just like
 * one inside a tree. The atlas descriptions are the one kind of content file opened here. A broken
 * rule becomes an error and the scan goes on, so one run can report several.
 */
#include "tools/packer/plan.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"

namespace packer {

namespace {

namespace paths = eng::paths;

// The content path of a file below a kind folder: relative, "/"-separated, without `suffix`.
std::string logical(const fs::path& root, const fs::path& file, std::string_view suffix) {
    std::string rel = fs::relative(file, root).generic_string();
    // The size test leaves a path alone when it consists of the suffix only. "UI/Main.json" with
    // the suffix ".json" becomes "UI/Main"; a file with another ending keeps its full name, so
    // callers test the ending first where it matters.
    if (!suffix.empty() && rel.size() > suffix.size() && rel.ends_with(suffix))
        rel.resize(rel.size() - suffix.size());
    return rel;
}

// Returns the regular files at any depth, sorted, because directory iteration has no fixed order
// and the plan and its errors must come out the same on each run. A folder that does not exist
// gives an empty list, which makes every kind folder optional. A leading dot hides a file; only
// the file's own name is tested, not its folders'.
std::vector<fs::path> filesBelow(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Sorts one content tree into the plan. It borrows the plan and the error list, so several
// scanners can fill the same ones in turn. With `builtin` set, the bundle worked out from a path
// is ignored and everything goes to the one built-in bundle.
struct Scanner {
    Plan& plan;
    std::vector<std::string>& errors;
    bool builtin = false;

    void add(const std::string& bundle, PlannedAsset a) {
        // Built-in resources are asked for by content path, so the path replaces the short name
        // before the duplicate test. Two files with the same last name in different folders
        // therefore do not clash here, while in an ordinary bundle they can.
        if (builtin) {
            a.name = a.logicalPath;
            for (auto& other : plan.builtin.assets)
                if (other.name == a.name && other.kind == a.kind) {
                    errors.push_back(a.source.string() + ": built-in " + a.kind + " '" + a.name +
                                     "' also comes from " + other.source.string());
                    return;
                }
            plan.builtin.assets.push_back(std::move(a));
            return;
        }
        // The first asset creates the bundle's entry. A duplicate means the same name and the same
        // kind, so a texture and a text may share a name. On a clash the asset added first stays
        // and the later file is reported.
        auto& b = plan.bundles[bundle];
        b.name = bundle;
        for (auto& other : b.assets)
            if (other.name == a.name && other.kind == a.kind) {
                errors.push_back(a.source.string() + ": " + a.kind + " '" + a.name +
                                 "' of bundle " + bundle + " also comes from " +
                                 other.source.string());
                return;
            }
        b.assets.push_back(std::move(a));
    }

    // Handles the kinds where one file is one asset. `bundleOf` turns the suffixless path into the
    // bundle name; `lastOnly` chooses between the path's last component and the general asset name
    // rule.
    void single(const fs::path& dir, std::string_view kind, std::string_view suffix,
                std::string (*bundleOf)(std::string_view), bool lastOnly) {
        for (auto& f : filesBelow(dir)) {
            // Tested before logical() is called, which would keep a wrong ending as part of the
            // path without reporting it.
            if (!f.string().ends_with(suffix)) {
                errors.push_back(f.string() + ": files here end in " + std::string(suffix));
                continue;
            }
            std::string path = logical(dir, f, suffix);
            std::string name = lastOnly ? paths::lastComponent(path) : paths::assetName(path);
            add(bundleOf(path), {name, std::string(kind), f, path, {}});
        }
    }

    void scan(const fs::path& root) {
        auto dir = [&](const char* d) { return root / d; };
        single(dir("templates"), "template", ".json", paths::templateBundle, true);
        single(dir("scenes"), "scene", ".json", paths::sceneBundle, true);
        single(dir("materials"), "material", ".json", paths::materialBundle, true);
        single(dir("fonts"), "font", ".font.json", paths::genericBundle, false);
        single(dir("animations"), "animation", ".json", paths::genericBundle, false);
        single(dir("skins"), "guiskin", ".skin.json", paths::genericBundle, false);
        // A text's bundle is worked out from the path without its extension but its asset name
        // from the path with it: "a/b.txt" uses "a/b" for the first and "a/b.txt" for the second.
        // Without a dot, rfind gives npos and substr keeps the whole path.
        for (auto& f : filesBelow(dir("texts"))) {
            std::string path = logical(dir("texts"), f, "");
            add(paths::genericBundle(path.substr(0, path.rfind('.'))),
                {paths::assetName(path), "text", f, path, {}});
        }
        for (auto& f : filesBelow(dir("sounds"))) {
            // The double ending is tested first because extension() returns only ".json" for
            // "click.sfx.json". A plain ".json" file keeps that suffix and is refused below.
            std::string suffix =
                f.string().ends_with(".sfx.json") ? ".sfx.json" : f.extension().string();
            if (suffix != ".sfx.json" && suffix != ".wav" && suffix != ".ogg") {
                errors.push_back(f.string() + ": sounds are .sfx.json recipes, .wav or .ogg files");
                continue;
            }
            std::string path = logical(dir("sounds"), f, suffix);
            add(paths::genericBundle(path), {paths::assetName(path), "audio", f, path, {}});
        }
        for (auto& f : filesBelow(dir("textures"))) {
            auto ext = f.extension().string();
            if (ext == ".json") continue;  // a size sidecar
            if (ext != ".svg" && ext != ".png") {
                errors.push_back(f.string() + ": textures are .svg or .png files");
                continue;
            }
            std::string path = logical(dir("textures"), f, ext);
            // Built-in pictures answer to their bare path ("underline").
            add(paths::textureBundle(path), {paths::lastComponent(path),
                                             "texture",
                                             f,
                                             builtin ? path : "Textures/" + path,
                                             {}});
        }
        // A table: tables/<bundle path>/<RowType>.json, one text asset per row type.
        for (auto& f : filesBelow(dir("tables"))) {
            std::string path = logical(dir("tables"), f, ".json");
            auto slash = path.rfind('/');
            if (f.extension() != ".json" || slash == std::string::npos) {
                errors.push_back(f.string() + ": tables are tables/<bundle path>/<RowType>.json");
                continue;
            }
            add(paths::genericBundle(path.substr(0, slash)),
                {path.substr(slash + 1), "text", f, path, {}});
        }
        // An atlas: a folder holding atlas.json and its sprite pictures.
        for (auto& f : filesBelow(dir("atlases"))) {
            // atlas.json marks its folder as an atlas; the pictures are then collected from that
            // folder, so every other file is passed over in this loop.
            if (f.filename() != "atlas.json") continue;
            auto folder = f.parent_path();
            std::string tag = fs::relative(folder, dir("atlases")).generic_string();
            PlannedAsset a{paths::lastComponent(tag), "atlas", folder, "UIAtlas/" + tag, {}};
            // Not recursive, so pictures in a subfolder stay out of this atlas and the subfolder
            // can be an atlas of its own. The names are sorted below to give a stable packing
            // order.
            for (auto& e : fs::directory_iterator(folder))
                if (e.is_regular_file() && isSpriteSource(e.path()))
                    a.sprites.push_back(spriteName(e.path()));
            std::sort(a.sprites.begin(), a.sprites.end());
            if (a.sprites.empty())
                errors.push_back(folder.string() + ": an atlas needs sprite pictures");
            // "asset": true also packs the atlas as the game's own atlas data asset, which code
            // loads by "UIAtlas/<tag>.asset"; templates keep referring to the sprite atlas.
            std::ifstream in(f, std::ios::binary);
            // With exceptions turned off, a file that does not parse gives a discarded value.
            // is_object() is then false and only the sprite atlas is added.
            auto desc = nlohmann::json::parse(in, nullptr, false);
            if (desc.is_object() && desc.value("asset", false))
                add(paths::genericBundle("UIAtlas/" + tag + ".asset"), a);
            // This call moves `a`, so it has to come after the one above, which takes a copy.
            add(paths::atlasBundle(tag), std::move(a));
        }
    }
};

}  // namespace

std::string spriteName(const fs::path& file) {
    return file.stem().string();
}

// The comparison is case-sensitive: "a.png" counts as a sprite picture, "a.PNG" does not.
bool isSpriteSource(const fs::path& file) {
    auto ext = file.extension().string();
    return ext == ".svg" || ext == ".png" || ext == ".emoji";
}

// The result points into the map and stays valid while other bundles are added, since std::map
// does not move its entries. Null means that no asset was planned for that bundle.
const PlannedBundle* Plan::bundleFor(const std::string& name) const {
    auto it = bundles.find(name);
    return it == bundles.end() ? nullptr : &it->second;
}

// Name and kind must both match. The pointer leads into the bundle's vector, so adding or sorting
// assets afterwards makes it invalid.
const PlannedAsset* Plan::find(const PlannedBundle& b, const std::string& name,
                               const std::string& kind) const {
    for (auto& a : b.assets)
        if (a.name == name && a.kind == kind) return &a;
    return nullptr;
}

// The main tree is scanned before the extra ones, so when both hold an asset the main tree's stays
// and the error starts with the extra file. The closing sort goes by name and is stable: assets
// with one name but different kinds keep their scan order. The built-in assets are not part of
// that sort.
Plan makePlan(const fs::path& contentDir, const std::vector<fs::path>& extraContentDirs,
              std::vector<std::string>& errors) {
    Plan plan;
    plan.builtin.name = "builtin" + std::string(eng::paths::kBundleExtension);
    Scanner{plan, errors}.scan(contentDir / "bundles");
    for (const auto& extra : extraContentDirs) Scanner{plan, errors}.scan(extra / "bundles");
    // The third value switches to built-in naming. Built-in resources and root files are taken
    // from the main tree only.
    Scanner{plan, errors, true}.scan(contentDir / "builtin");
    for (auto& f : filesBelow(contentDir / "root")) plan.rootFiles.push_back(f);
    // Every bundle but the tables' has one source; keep asset order stable by name otherwise.
    for (auto& [n, b] : plan.bundles)
        std::stable_sort(b.assets.begin(), b.assets.end(),
                         [](auto& x, auto& y) { return x.name < y.name; });
    return plan;
}

}  // namespace packer
