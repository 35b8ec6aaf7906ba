/*
 * Validates the planned content before it is built and, while doing so, fills in which bundles
 * each bundle depends on. check installs an asset resolver on a headless player, then runs every
 * asset through Checker::asset. The engine's own template reader calls back through that resolver,
 * and resolves both answers whether the reference exists and notes its bundle. The member current
 * links the two: it names the bundle being checked, so it must be set before any reference is
 * resolved. Errors are collected rather than ending the run.
 */
#include "tools/packer/check.h"

#include <fstream>

#include "engine/assets/gui_skin.h"
#include "engine/assets/paths.h"
#include "engine/assets/types.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "engine/core/template.h"

namespace packer {

namespace {

using json = nlohmann::json;

// A stand-in of the asked kind, so the template reader accepts the reference.
std::shared_ptr<eng::Asset> stub(std::string_view kind) {
    // The objects are empty because the checks need only the type. An unlisted kind gives null,
    // which the reader receives as an unresolved reference even if the plan has such an asset.
    if (kind == eng::Sprite::kKind) return std::make_shared<eng::Sprite>();
    if (kind == eng::Texture::kKind) return std::make_shared<eng::Texture>();
    if (kind == eng::SpriteAtlas::kKind) return std::make_shared<eng::SpriteAtlas>();
    if (kind == eng::Font::kKind) return std::make_shared<eng::Font>();
    if (kind == eng::AudioClip::kKind) return std::make_shared<eng::AudioClip>();
    if (kind == eng::TextAsset::kKind) return std::make_shared<eng::TextAsset>();
    if (kind == eng::Material::kKind) return std::make_shared<eng::Material>();
    if (kind == eng::AnimationClipAsset::kKind) return std::make_shared<eng::AnimationClipAsset>();
    if (kind == eng::TemplateAsset::kKind) return std::make_shared<eng::TemplateAsset>();
    if (kind == eng::SceneAsset::kKind) return std::make_shared<eng::SceneAsset>();
    return nullptr;
}

// Holds the plan by reference and changes it: dependencies are written straight into the planned
// bundles. errors grows over the whole run.
struct Checker {
    Plan& plan;
    fs::path contentDir;
    const eng::ComponentRegistry& registry;
    std::vector<std::string> errors;
    PlannedBundle* current = nullptr;  // whose references are being collected

    std::string rel(const fs::path& p) const {
        return fs::relative(p, contentDir).generic_string();
    }

    std::optional<json> parse(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Uses the throwing form of parse, since the exception text says where the syntax broke.
        // The caller gets no value and leaves the rest of that asset unchecked.
        try {
            return json::parse(in);
        } catch (const json::parse_error& e) {
            errors.push_back(rel(file) + ": " + e.what());
            return std::nullopt;
        }
    }

    // True when the reference names planned content; notes the bundle it lives in.
    bool resolves(const std::string& path, std::string_view kind) {
        // Built-in assets are tried first and return before any dependency is noted. A built-in
        // texture also answers for a sprite, because the builder adds a sprite entry for each
        // texture asset there.
        for (auto& a : plan.builtin.assets)
            if (a.name == path &&
                (a.kind == kind || (kind == eng::Sprite::kKind && a.kind == eng::Texture::kKind)))
                return true;
        auto where = eng::paths::locate(path, kind);
        if (!where) return false;
        const PlannedBundle* b = plan.bundleFor(where->bundle);
        if (!b) return false;
        // Looks for the kind that has to be loaded, which may differ from the kind asked for, as
        // when a sprite lives in an atlas.
        const PlannedAsset* a = plan.find(*b, where->asset, where->loadKind);
        if (!a) return false;
        // Finding the asset is not enough when the location names a sprite: the asset's own sprite
        // list must contain it.
        if (!where->sprite.empty() &&
            std::find(a->sprites.begin(), a->sprites.end(), where->sprite) == a->sprites.end())
            return false;
        // References within the same bundle are left out, so a bundle never depends on itself. The
        // set absorbs repeated references.
        if (current && b->name != current->name) current->dependencies.insert(b->name);
        return true;
    }

    void objectTree(const json& data, const std::string& source) {
        for (auto& e : eng::validateTemplate(data, source, registry)) errors.push_back(e);
    }

    // A skin decodes with its font and pictures from its own bundle.
    void guiSkin(const PlannedBundle& b, const json& j, const std::string& where) {
        // With current at null no dependency can be noted, which fits a skin that may use only its
        // own bundle. The lookup below searches just that bundle's assets.
        current = nullptr;
        std::string error;
        auto found = [&](const std::string& name,
                         std::string_view kind) -> std::shared_ptr<eng::Asset> {
            for (auto& other : b.assets)
                if (other.name == name && other.kind == kind) return stub(kind);
            return nullptr;
        };
        if (!eng::readGuiSkin(j, found, error))
            errors.push_back(where + ": " + error + " (skins name assets of their own bundle)");
    }

    void asset(PlannedBundle& b, const PlannedAsset& a) {
        // Set anew for each asset, so the null left behind by a skin or a material does not reach
        // the next one.
        current = &b;
        std::string where = rel(a.source);
        // An atlas source is a folder, so the description inside it is parsed, for its syntax
        // only.
        if (a.kind == "atlas") {
            parse(a.source / "atlas.json");
            return;
        }
        // Pictures and recorded sounds hold no JSON. A sound recipe does, so it goes on to the
        // parse below, but no later branch looks at its content.
        if (a.kind == "texture" || (a.kind == "audio" && !a.source.string().ends_with(".json")))
            return;
        if (a.kind == "text" && a.source.extension() != ".json") return;
        auto j = parse(a.source);
        if (!j) return;
        if (a.kind == "template") {
            objectTree(*j, where);
        } else if (a.kind == "scene") {
            // The shape is tested first because the loop below indexes "roots" as an array.
            if (!j->is_object() || !j->contains("roots") || !(*j)["roots"].is_array()) {
                errors.push_back(where +
                                 ": a scene is {\"name\", \"settings\", \"roots\": [objects]}");
                return;
            }
            // Each root is validated as a template of its own; the index in the source name, such
            // as "roots[2]", shows which one an error belongs to.
            for (std::size_t i = 0; i < (*j)["roots"].size(); ++i)
                objectTree((*j)["roots"][i], where + ": roots[" + std::to_string(i) + "]");
        } else if (a.kind == "text") {
            // A table: one object, a list of rows, or {"Datas": [rows]}; every row an object.
            const json* rows = j->is_array()          ? &*j
                               : j->contains("Datas") ? &(*j)["Datas"]
                                                      : nullptr;
            // rows is null for a document that is neither a list nor holds "Datas". A plain object
            // then passes as a single-record table, while a bare number or string is an error.
            if (!rows && !j->is_object())
                errors.push_back(where + ": a table is an object or a list of rows");
            if (rows && !rows->is_array())
                errors.push_back(where + ": \"Datas\" is a list of rows");
            if (rows && rows->is_array())
                for (std::size_t i = 0; i < rows->size(); ++i)
                    if (!(*rows)[i].is_object())
                        errors.push_back(where + ": row " + std::to_string(i) +
                                         " is not an object");
        } else if (a.kind == "material") {
            current = nullptr;  // the packer copies a material's textures into its bundle
            if (!j->contains("textures")) return;
            // The string test comes first, since reading a non-string value as text would throw.
            // dump shows the offending value as written.
            for (auto& [prop, tex] : (*j)["textures"].items())
                if (!tex.is_string() || !resolves(tex.get<std::string>(), eng::Texture::kKind))
                    errors.push_back(where + ": textures." + prop +
                                     ": texture not found: " + tex.dump());
        } else if (a.kind == eng::GuiSkinAsset::kKind) {
            guiSkin(b, *j, where);
        } else if (a.kind == "font") {
            // Follows the same rule as the builder's fontSource: a relative path starts at the
            // description's folder. An empty source is tested separately because it would leave
            // only that folder as the path.
            auto source = j->value("source", "");
            fs::path file =
                fs::path(source).is_absolute() ? fs::path(source) : a.source.parent_path() / source;
            if (source.empty() || !fs::is_regular_file(file))
                errors.push_back(where + ": source: font file not found: " + file.string());
        }
    }
};

}  // namespace

std::vector<std::string> check(Plan& plan, const fs::path& contentDir,
                               const eng::ComponentRegistry& registry, const fs::path& scratchDir) {
    Checker c{plan, contentDir, registry, {}};
    // The template reader resolves references through the current player's resolver.
    eng::Player player({.headless = true, .persistentDir = scratchDir, .logToFile = false});
    // The lambda keeps a reference to c, which is declared before player and therefore outlives
    // it. Calling resolves here is also what records dependencies while templates are being read.
    player.setAssetResolver(
        [&c](const std::string& path, std::string_view kind) -> std::shared_ptr<eng::Asset> {
            return c.resolves(path, kind) ? stub(kind) : nullptr;
        });
    // b refers to the bundle inside the plan, not a copy, so the dependencies noted during the
    // loop remain in the plan after the check.
    for (auto& [name, b] : plan.bundles)
        for (auto& a : b.assets) c.asset(b, a);
    for (auto& a : plan.builtin.assets) c.asset(plan.builtin, a);
    // Built-in resources ship with the program and depend on no bundle.
    plan.builtin.dependencies.clear();
    return c.errors;
}

}  // namespace packer
