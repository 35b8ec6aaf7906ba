#include "tools/packer/output_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_list.h"
#include "engine/assets/paths.h"
#include "engine/assets/types.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "tools/packer/template_rules.h"

namespace packer {

namespace {

struct FolderChecker {
    const PackedFolder& f;
    std::vector<std::string> errors;

    void Error(const fs::path& file, const std::string& what) {
        errors.push_back(fs::relative(file, f.outDir).generic_string() + ": " + what);
    }

    // The text of a file the game deciphers with the downloaded-tables key (or reads plain).
    std::optional<std::string> Text(const fs::path& file, bool enciphered) {
        auto bytes = gf::fileio::readBytes(file);
        if (!bytes) {
            Error(file, "missing");
            return std::nullopt;
        }
        if (!enciphered) return std::string(bytes->begin(), bytes->end());
        auto text = gf::FileCipher::DecryptToString(*bytes);
        if (!text) Error(file, "does not decipher with the downloaded-tables key");
        return text;
    }

    void LineEnds(const fs::path& file, const std::string& text) {
        if (auto cr = text.find('\r'); cr != std::string::npos)
            Error(file, fmt::format("line {} ends in CR; lines end in LF only",
                                    1 + std::count(text.begin(), text.begin() + cr, '\n')));
    }

    // The folder the keyword table gives the game (the game's own name without a table).
    std::string Folder() {
        const fs::path file = f.outDir / f.platform / "buildpackege";
        auto text = Text(file, true);
        if (!text) return f.game;
        LineEnds(file, *text);
        std::size_t start = 0;
        while (start < text->size()) {
            auto end = text->find('\n', start);
            std::string line =
                text->substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? text->size() : end + 1;
            auto bar = line.find('|');
            if (bar != std::string::npos && line.substr(0, bar) == f.game) {
                std::string folder = line.substr(bar + 1);
                if (!folder.empty() && folder.back() == '\r') folder.pop_back();
                return folder;
            }
        }
        Error(file, fmt::format("no line \"{}|<folder>\" maps the game", f.game));
        return f.game;
    }

    std::shared_ptr<eng::Bundle> Open(const fs::path& file, const eng::BundleList& list,
                                      const eng::BundleListEntry& e) {
        std::string error;
        if (!list.enciphered) {
            auto b = eng::Bundle::openFile(file, 0, error);
            if (!b) Error(file, e.name + ": does not open: " + error);
            return b;
        }
        auto bytes = gf::fileio::readBytes(file).value_or(gf::Bytes{});
        if (e.name.starts_with("data/")) {
            auto plain = gf::FileCipher::DecryptConfigBytes(bytes, list.seed);
            auto b = plain ? eng::Bundle::openBytes(std::move(*plain), error) : nullptr;
            if (!b) Error(file, e.name + ": does not decipher whole with the list's seed");
            return b;
        }
        const auto n = gf::FileCipher::kBundleHeaderSize;
        if (bytes.size() <= n) {
            Error(file, e.name + ": shorter than its 512-byte header");
            return nullptr;
        }
        std::vector<std::uint8_t> body(bytes.begin() + n, bytes.end());
        auto header = gf::FileCipher::BundleHeader(gf::digest::md5Hex(body), "");
        if (!std::equal(header.begin(), header.end(), bytes.begin()))
            Error(file, e.name + ": the 512-byte header is not the cipher of the bundle's MD5");
        auto b = eng::Bundle::openBytes(std::move(body), error);
        if (!b) Error(file, e.name + ": does not open behind its header: " + error);
        return b;
    }

    void Run() {
        const std::string folder = Folder();
        const fs::path dir = f.outDir / f.platform / folder;
        const fs::path listFile = dir / "ABFiles.txt";
        auto text = Text(listFile, f.releaseList);
        if (!text) return;
        LineEnds(listFile, *text);
        std::string error;
        auto list = eng::BundleList::parse(*text, error);
        if (!list) {
            Error(listFile, error);
            return;
        }
        std::set<std::string> listed;
        for (auto& e : list->entries()) {
            listed.insert(e.name);
            const fs::path file = dir / e.fileName;
            const bool bundle = e.name.ends_with(".bundle") || e.name == f.game;
            if (bundle && e.name != eng::paths::lower(e.name))
                Error(listFile, fmt::format("bundle \"{}\" is named in upper case; bundle names "
                                            "are lower case",
                                            e.name));
            auto digest = gf::digest::md5File(file);
            if (!digest) {
                Error(listFile, fmt::format("{}: the file {} is missing", e.name, e.fileName));
                continue;
            }
            if (digest->md5 != e.md5 || digest->size != e.size)
                Error(listFile, fmt::format("{}: listed MD5 {} size {}, the file has {} size {}",
                                            e.name, e.md5, e.size, digest->md5, digest->size));
        }
        const eng::BundleListEntry* manifestEntry = list->find(f.game);
        if (!manifestEntry) {
            Error(listFile, fmt::format("the manifest bundle \"{}\" is not listed", f.game));
        } else if (auto b = Open(dir / manifestEntry->fileName, *list, *manifestEntry)) {
            auto m = b->load<eng::BundleManifest>(std::string(eng::paths::kManifestAsset), &error);
            if (!m) {
                Error(dir / manifestEntry->fileName, "holds no AssetBundleManifest: " + error);
            } else {
                std::set<std::string> known(m->bundles.begin(), m->bundles.end());
                for (auto& name : listed)
                    if (name.ends_with(".bundle") && !known.contains(name))
                        Error(dir / manifestEntry->fileName,
                              fmt::format("the manifest does not know \"{}\"", name));
                for (auto& name : m->bundles) {
                    if (!listed.contains(name))
                        Error(listFile, fmt::format("\"{}\" of the manifest is not listed", name));
                    for (auto& dep : m->getAllDependencies(name))
                        if (!listed.contains(dep))
                            Error(listFile, fmt::format("\"{}\", a dependency of \"{}\", is not "
                                                        "listed",
                                                        dep, name));
                }
            }
        }
        for (auto& e : list->entries())
            if (e.name.ends_with(".bundle") && e.name != f.game && fs::exists(dir / e.fileName))
                Open(dir / e.fileName, *list, e);
        for (auto& name : f.requestedBundles)
            if (!listed.contains(name))
                Error(listFile, fmt::format("\"{}\", which the game's code asks for, is not "
                                            "listed",
                                            name));
    }
};

}  // namespace

std::vector<std::string> checkPackedFolder(const PackedFolder& folder) {
    FolderChecker c{folder, {}};
    c.Run();
    return c.errors;
}

std::vector<std::string> gameBundleRequests(const Plan& plan,
                                            const std::vector<CodeSpriteRef>& codeSprites) {
    namespace paths = eng::paths;
    const std::string config = paths::genericBundle("data/config");
    const PlannedBundle* tables = plan.bundleFor(config);
    if (!tables || !plan.find(*tables, "MilkTeaConfig", "text")) return {};
    std::set<std::string> out = {config, paths::sceneBundle("ZuruRaraZodu"),
                                 paths::sceneBundle("LevelScene"),
                                 paths::templateBundle("UI/UIRoot")};
    for (const TemplateRule& rule : GameTemplateRules())
        if (!rule.builtin) out.insert(paths::templateBundle(rule.path));
    for (const CodeSpriteRef& s : codeSprites)
        out.insert(paths::genericBundle("UIAtlas/" + s.atlas + ".asset"));
    // Names a table column gives, row by row.
    auto column = [&](const char* table, const char* field, auto&& use) {
        const PlannedAsset* a = plan.find(*tables, table, "text");
        if (!a) return;
        std::ifstream in(a->source, std::ios::binary);
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("Datas") && doc["Datas"].is_array())
            for (auto& row : doc["Datas"])
                if (row.is_object() && row.contains(field) && row[field].is_string() &&
                    !row[field].get<std::string>().empty())
                    use(row[field].get<std::string>());
    };
    column("AudioConfig", "ResPath",
           [&](const std::string& path) { out.insert(paths::genericBundle(path)); });
    column("MilkTeaConfig", "imgAtlaName", [&](const std::string& atlas) {
        out.insert(paths::genericBundle("UIAtlas/" + atlas + ".asset"));
    });
    return {out.begin(), out.end()};
}

}  // namespace packer
