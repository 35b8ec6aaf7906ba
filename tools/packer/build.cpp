/*
 * Builds one bundle by passing each planned asset to a handler for its kind, which adds one or
 * more entries to a shared bundle writer. Art comes from renderArt and packAtlas, sounds from
 * soundBytes, and the other kinds from their files. The first asset that fails stops the build,
 * and the bytes are produced only after the last one was added. inputsOf follows the same source
 * rules, so a change to those rules must be made in both places.
 */
#include "tools/packer/build.h"

#include <fstream>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/paths.h"
#include "engine/audio/ogg_stream.h"
#include "framework/data/encoding/file_bytes.h"
#include "tools/sfx/synth.h"

namespace packer {

namespace {

using json = nlohmann::json;

json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return json::parse(in, nullptr, false);
}

// A relative "source" is resolved against the folder of the font description, not the working
// directory.
fs::path fontSource(const PlannedAsset& a) {
    fs::path source = readJson(a.source).value("source", "");
    return source.is_absolute() ? source : a.source.parent_path() / source;
}

// The suffix is appended, not swapped: "icon.png" has its settings in "icon.png.json".
fs::path sidecar(const fs::path& texture) {
    return fs::path(texture.string() + ".json");
}

// Gives null when the path has no location, its bundle is not planned, or that bundle holds no
// such texture. The pointer refers into the plan.
const PlannedAsset* textureAt(const Plan& plan, const std::string& path) {
    auto where = eng::paths::locate(path, "texture");
    const PlannedBundle* b = where ? plan.bundleFor(where->bundle) : nullptr;
    return b ? plan.find(*b, where->asset, "texture") : nullptr;
}

// Lives for one bundle. It holds references to the plan, the tools and the caller's error string,
// so these must outlive it, while writer gathers the entries across calls to add.
struct Builder {
    const Plan& plan;
    const ArtTools& tools;
    eng::BundleWriter writer;
    std::string& error;

    bool texture(const std::string& name, const fs::path& source, bool withSprite) {
        json side = fs::exists(sidecar(source)) ? readJson(sidecar(source)) : json::object();
        Size size;
        if (side.contains("size")) size = {side["size"][0].get<int>(), side["size"][1].get<int>()};
        auto img = renderArt(tools, source, size, error);
        if (!img) return false;
        writer.add(name, "texture", eng::media::encodePng(*img));
        // The sprite covers the whole picture and uses the rendered size, which may differ from
        // the source's own size. Texture and sprite share one name and are told apart by kind.
        if (withSprite) {
            json s = {{"texture", name},
                      {"rect", {0, 0, img->width, img->height}},
                      {"pivot", side.value("pivot", json::array({0, 0}))},
                      {"border", side.value("border", json::array({0, 0, 0, 0}))}};
            writer.add(name, "sprite", s.dump());
        }
        return true;
    }

    bool atlas(const PlannedAsset& a) {
        auto packed = packAtlas(tools, a.source, a.sprites, error);
        if (!packed) return false;
        // The tag is what follows the first 8 characters of the logical path: "UIAtlas/Shop" gives
        // "Shop".
        json desc = {{"tag", a.logicalPath.substr(std::string("UIAtlas/").size())},
                     {"pages", json::array()},
                     {"sprites", packed->sprites}};
        // Page names are fixed in the description first and read back from it below, so the
        // description and the texture entries cannot disagree. The first page of "Shop" is
        // "Shop.page0".
        for (std::size_t i = 0; i < packed->pages.size(); ++i)
            desc["pages"].push_back(a.name + ".page" + std::to_string(i));
        writer.add(a.name, "atlas", desc.dump());
        for (std::size_t i = 0; i < packed->pages.size(); ++i)
            writer.add(desc["pages"][i].get<std::string>(), "texture",
                       eng::media::encodePng(packed->pages[i]));
        // A sprite entry carries no bytes, only the name of its atlas; its rect is in the atlas
        // description.
        for (auto& s : a.sprites)
            writer.add(s, "sprite", std::vector<std::uint8_t>{}, {{"atlas", a.name}});
        return true;
    }

    bool audio(const PlannedAsset& a) {
        auto bytes = soundBytes(a, error);
        if (!bytes) return false;
        // The metadata must be read before the bytes are moved into the writer. For Ogg the length
        // is frames over rate: 66150 frames at 44100 give 1.5 seconds. Bytes that neither reader
        // recognises are stored with empty metadata.
        json meta = json::object();
        if (auto info = eng::media::wavInfo(*bytes))
            meta = {{"length", info->length},
                    {"frequency", info->frequency},
                    {"channels", info->channels}};
        else if (auto ogg = eng::OggStream::info(*bytes))  // its length without a decoder
            meta = {{"length", static_cast<double>(ogg->frames) / ogg->rate},
                    {"frequency", ogg->rate},
                    {"channels", ogg->channels}};
        writer.add(a.name, "audio", std::move(*bytes), meta);
        return true;
    }

    bool material(const PlannedAsset& a) {
        json m = readJson(a.source);
        std::vector<std::pair<std::string, const PlannedAsset*>> textures;
        if (m.contains("textures"))
            for (auto& [prop, path] : m["textures"].items()) {
                // path is a reference into m, so assigning to it rewrites the JSON. That is why
                // the material is dumped only after this loop.
                const PlannedAsset* t = textureAt(plan, path.get<std::string>());
                path = t->name;  // the copy inside this bundle
                textures.emplace_back(t->name, t);
            }
        writer.add(a.name, "material", m.dump());
        // The textures go in without sprites, under the names just written into the material.
        for (auto& [name, t] : textures)
            if (!texture(name, t->source, false)) return false;
        return true;
    }

    bool add(const PlannedAsset& a, bool builtin) {
        if (a.kind == "atlas") return atlas(a);
        if (a.kind == "texture") return texture(a.name, a.source, builtin);
        if (a.kind == "audio") return audio(a);
        if (a.kind == "material") return material(a);
        if (a.kind == "font") {
            json f = readJson(a.source);
            auto bytes = gf::fileio::readBytes(fontSource(a), &error);
            if (!bytes) return false;
            writer.add(a.name, "font", std::move(*bytes),
                       {{"size", f.value("size", 32)}, {"face", f.value("face", 0)}});
            return true;
        }
        auto bytes = gf::fileio::readBytes(a.source, &error);
        if (!bytes) return false;
        if (a.kind != "text") {  // JSON kinds are stored compact
            // Dumping the parsed value drops whitespace, and object keys come out sorted, so
            // layout changes in the source do not change the stored bytes.
            json j = json::parse(bytes->begin(), bytes->end());
            writer.add(a.name, a.kind, j.dump());
        } else {
            writer.add(a.name, a.kind, std::move(*bytes));
        }
        return true;
    }
};

}  // namespace

std::vector<fs::path> inputsOf(const Plan& plan, const PlannedAsset& a) {
    std::vector<fs::path> out;
    if (a.kind == "atlas") {
        // Takes in every regular file, not just sprite sources, so atlas.json counts as an input
        // too.
        for (auto& e : fs::directory_iterator(a.source))
            if (e.is_regular_file()) out.push_back(e.path());
        // Sorted because directory order may vary between runs and machines.
        std::sort(out.begin(), out.end());
        return out;
    }
    out.push_back(a.source);
    if (a.kind == "font") out.push_back(fontSource(a));
    if (a.kind == "texture" && fs::exists(sidecar(a.source))) out.push_back(sidecar(a.source));
    if (a.kind == "material") {
        json m = readJson(a.source);
        if (m.contains("textures"))
            for (auto& [prop, path] : m["textures"].items())
                if (auto* t = textureAt(plan, path.get<std::string>())) {
                    // The recursion also brings in a texture's settings file, because material
                    // textures are rendered with it.
                    auto more = inputsOf(plan, *t);
                    out.insert(out.end(), more.begin(), more.end());
                }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> soundBytes(const PlannedAsset& a, std::string& error) {
    // Only the double suffix ".sfx.json" marks a recipe; other files are returned byte for byte.
    if (!a.source.string().ends_with(".sfx.json")) return gf::fileio::readBytes(a.source, &error);
    json recipe = readJson(a.source);
    auto bytes = recipe.is_discarded() ? std::nullopt : sfx::synthesize(recipe, error);
    if (!bytes)
        error = a.source.string() + ": " + (recipe.is_discarded() ? "malformed JSON" : error);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> buildBundle(const Plan& plan, const PlannedBundle& bundle,
                                                     const ArtTools& tools, std::string& error) {
    Builder b{plan, tools, eng::BundleWriter(bundle.name), error};
    // Compared by address, so the caller must pass plan.builtin itself. An equal copy would be
    // built without the sprite entries for its textures.
    bool builtin = &bundle == &plan.builtin;
    for (auto& a : bundle.assets)
        if (!b.add(a, builtin)) {
            // Wraps the inner reason with its place, giving for example "ui: texture 'Icon': "
            // followed by the reason.
            error = bundle.name + ": " + a.kind + " '" + a.name + "': " + error;
            return std::nullopt;
        }
    return b.writer.finish(error);
}

}  // namespace packer
