#include "tools/packer/packer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "engine/assets/bundle_list.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/paths.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "tools/packer/build.h"
#include "tools/packer/builtin_check.h"
#include "tools/packer/check.h"
#include "tools/packer/lang_check.h"
#include "tools/packer/layer_check.h"
#include "tools/packer/output_check.h"
#include "tools/packer/scene_check.h"
#include "tools/packer/table_check.h"
#include "tools/packer/template_check.h"

namespace packer {

namespace {

using json = nlohmann::json;
// Raise when the container or a kind's stored form changes: every bundle is rebuilt.
constexpr const char* kFormat = "packer-3";

struct Output {
    std::string name;
    fs::path file;
    std::string hash;  // of every input
    bool isBuiltin = false;
};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// All dependencies of every bundle, nearest first, each once.
std::map<std::string, std::vector<std::string>> closure(const Plan& plan) {
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [name, b] : plan.bundles) {
        std::vector<std::string> all;
        std::vector<std::string> todo(b.dependencies.begin(), b.dependencies.end());
        for (std::size_t i = 0; i < todo.size(); ++i) {
            if (todo[i] == name || std::find(all.begin(), all.end(), todo[i]) != all.end())
                continue;
            all.push_back(todo[i]);
            if (auto* d = plan.bundleFor(todo[i]))
                todo.insert(todo.end(), d->dependencies.begin(), d->dependencies.end());
        }
        if (!all.empty()) out[name] = all;
    }
    return out;
}

struct Packer {
    const PackOptions& o;
    PackResult result;
    fs::path bundleDir = o.outDir / o.platform / o.game;

    void say(const std::string& line) {
        if (o.progress) o.progress(line);
    }

    std::string settingsHash(const std::string& bundle) const {
        auto& k = gf::FileCipher::keys();
        bool data = bundle.starts_with("data/");
        return std::string(kFormat) + "|" + (o.encipher ? "enc" : "plain") + "|" +
               (data && o.encipher ? o.seed : "") + "|" + k.downloadedTables + "|" + k.configFiles;
    }

    std::string inputHash(const Plan& plan, const PlannedBundle& b) {
        std::string all = settingsHash(b.name);
        for (auto& a : b.assets) {
            all += "|" + a.kind + ":" + a.name;
            for (auto& f : inputsOf(plan, a)) {
                auto bytes = gf::fileio::readBytes(f);
                all += ":" + (bytes ? gf::digest::md5Hex(*bytes) : "missing");
            }
        }
        return gf::digest::md5Hex(all);
    }

    // Stamps and the last list belong to one output folder: packs into other folders may
    // share the cache (for the rendered art) without undoing each other's.
    fs::path outputCache() const {
        return o.cacheDir / "outputs" /
               gf::digest::md5Hex(fs::absolute(o.outDir).lexically_normal().generic_string());
    }

    fs::path stampOf(const std::string& name) const {
        return outputCache() / "stamps" / (name + ".stamp");
    }

    // The stamp holds the input hash and the MD5 of the file it produced.
    bool upToDate(const Output& out) const {
        auto stamp = readText(stampOf(out.name));
        auto digest = gf::digest::md5File(out.file);
        return digest && stamp == out.hash + "\n" + digest->md5;
    }

    bool write(const Output& out, const std::vector<std::uint8_t>& bytes) {
        fs::path tmp = out.file.string() + ".part";
        std::string why;
        if (!gf::fileio::writeBytes(tmp, bytes, &why)) {
            result.errors.push_back(out.file.string() + ": " + why);
            return false;
        }
        if (o.encipher && !out.isBuiltin) {
            bool data = out.name.starts_with("data/");
            if (!gf::FileCipher::EncryptBundleFile(out.name, tmp, data ? o.seed : "")) {
                result.errors.push_back(out.file.string() + ": enciphering failed");
                return false;
            }
        }
        std::error_code ec;
        fs::rename(tmp, out.file, ec);
        auto digest = gf::digest::md5File(out.file);
        if (ec || !digest) {
            result.errors.push_back(out.file.string() + ": cannot write: " + ec.message());
            return false;
        }
        gf::fileio::writeText(stampOf(out.name), out.hash + "\n" + digest->md5);
        return true;
    }

    void rootFiles(const Plan& plan) {
        for (auto& f : plan.rootFiles) {
            std::string rel = fs::relative(f, o.contentDir / "root").generic_string();
            std::string why;
            bool ok;
            if (rel.ends_with(".enc"))
                ok = gf::FileCipher::SaveEncryptedText(o.outDir / rel.substr(0, rel.size() - 4),
                                                       readText(f), &why);
            else
                ok = gf::fileio::writeText(o.outDir / rel, readText(f), &why);
            if (!ok) result.errors.push_back(f.string() + ": " + why);
        }
    }

    // One-shot sounds are also written loose at their native path (the lower-cased folder, the
    // file name in its own case, no extension), where the device's native effect player reads
    // them.
    // They are listed in "ABFiles.txt" as raw assets, by that path.
    std::vector<std::string> nativeSounds(const Plan& plan) {
        std::vector<std::string> raw;
        for (auto& [name, b] : plan.bundles)
            for (auto& a : b.assets) {
                std::string lower = a.logicalPath;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                if (a.kind != "audio" || lower.find("audio/once") == std::string::npos) continue;
                const auto cut = a.logicalPath.rfind('/');
                const std::string rel = lower.substr(0, cut + 1) + a.logicalPath.substr(cut + 1);
                fs::path file = bundleDir / rel;
                raw.push_back(rel);
                std::string why;
                auto bytes = soundBytes(a, why);
                if (bytes && gf::fileio::readBytes(file) == bytes) continue;
                if (!bytes || !gf::fileio::writeBytes(file, *bytes, &why))
                    result.errors.push_back(file.string() + ": " + why);
            }
        return raw;
    }

    void bundleList(const std::vector<Output>& outs, const std::vector<std::string>& raw) {
        eng::BundleList list;
        list.resourceVersion = o.resourceVersion;
        list.resourceVersionData = o.versionData;
        list.headerNote = o.game;
        list.enciphered = o.encipher;
        list.seed = o.seed;
        for (auto& out : outs) {
            if (out.isBuiltin) continue;
            auto digest = gf::digest::md5File(out.file);
            if (!digest) continue;
            list.add({out.name, out.name, digest->md5, digest->size, o.resourceVersion});
        }
        for (auto& name : raw)
            if (auto digest = gf::digest::md5File(bundleDir / name))
                list.add({name, name, digest->md5, digest->size, o.resourceVersion});
        fs::path file = bundleDir / "ABFiles.txt";
        std::string text = list.format(), why;
        // Files of bundles that left the content go with them.
        std::string error;
        if (auto old = eng::BundleList::parse(readText(outputCache() / "ABFiles.plain.txt"), error))
            for (auto& e : old->entries())
                if (!list.find(e.name)) {
                    fs::remove(bundleDir / e.fileName);
                    fs::remove(stampOf(e.name));
                    say("removed " + e.name);
                }
        bool ok = o.releaseList ? gf::FileCipher::SaveEncryptedText(file, text, &why)
                                : gf::fileio::writeText(file, text, &why);
        if (!ok) result.errors.push_back(file.string() + ": " + why);
        gf::fileio::writeText(outputCache() / "ABFiles.plain.txt", text);
    }

    std::vector<std::uint8_t> manifestBundle(const Plan& plan, std::string& error) {
        json m = {{"bundles", json::array()},
                  {"dependencies", closure(plan)},
                  {"variants", json::array()}};
        for (auto& [name, b] : plan.bundles) m["bundles"].push_back(name);
        eng::BundleWriter w(o.game);
        w.add(std::string(eng::paths::kManifestAsset), "manifest", m.dump());
        auto bytes = w.finish(error);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }

    // The settings land in the bundle list's header and in file names; a "|" or a line break
    // would change how the game reads the list.
    bool settingsValid() {
        auto field = [&](const char* what, const std::string& value, bool path) {
            if (value.find_first_of(path ? "|\r\n/\\" : "|\r\n") == std::string::npos) return;
            result.errors.push_back(
                std::string(what) + " '" + value + "' may not hold " +
                (path ? "'|', '/', '\\' or a line break" : "'|' or a line break"));
        };
        if (o.game.empty() || o.game == "." || o.game == "..")
            result.errors.push_back("game name '" + o.game + "' does not name a folder");
        field("game name", o.game, true);
        field("platform", o.platform, true);
        field("seed", o.seed, false);
        field("version data", o.versionData, false);
        return result.errors.empty();
    }

    void run(const eng::ComponentRegistry& registry) {
        if (!settingsValid()) return;
        say("reading " + o.contentDir.string());
        Plan plan = makePlan(o.contentDir, o.extraContentDirs, result.errors);
        if (!result.errors.empty()) return;
        say("checking " + std::to_string(plan.bundles.size()) + " bundles and " +
            std::to_string(plan.builtin.assets.size()) + " built-in resources");
        result.errors = check(plan, o.contentDir, registry, o.cacheDir / "player");
        TableReport tables = checkGameTables(plan, o.contentDir);
        checkLanguages(plan, o.contentDir, o.codeTextKeys, tables);
        checkTextFormats(plan, o.contentDir, o.codeTextFormats, tables);
        checkScenes(plan, o.contentDir, o.game, tables);
        checkGameTemplates(plan, o.contentDir, tables);
        checkCodeSprites(plan, o.contentDir, o.codeSprites, tables);
        checkBuiltins(plan, o.contentDir, tables);
        checkSortingLayers(plan, o.contentDir, tables);
        for (auto& w : tables.warnings) say("warning: " + w);
        result.errors.insert(result.errors.end(), tables.errors.begin(), tables.errors.end());
        if (!result.errors.empty()) return;

        // Build everything that changed in memory first: a failure leaves the folder as it was.
        std::vector<std::pair<const PlannedBundle*, Output>> todo;
        for (auto& [name, b] : plan.bundles)
            todo.push_back({&b, {name, bundleDir / name, inputHash(plan, b)}});
        todo.push_back({&plan.builtin,
                        {plan.builtin.name, o.outDir / plan.builtin.name,
                         inputHash(plan, plan.builtin), true}});
        std::vector<std::pair<Output, std::vector<std::uint8_t>>> built;
        std::vector<Output> outs;
        std::vector<bool> fresh;
        for (auto& [b, out] : todo) fresh.push_back(upToDate(out));
        auto changed = static_cast<std::size_t>(std::count(fresh.begin(), fresh.end(), false));
        for (std::size_t i = 0; i < todo.size(); ++i) {
            auto& [b, out] = todo[i];
            outs.push_back(out);
            if (fresh[i]) {
                ++result.upToDate;
                continue;
            }
            say("[" + std::to_string(built.size() + 1) + "/" + std::to_string(changed) + "] " +
                out.name);
            std::string error;
            auto bytes = buildBundle(plan, *b, o.art, error);
            if (!bytes) {
                result.errors.push_back(error);
                continue;
            }
            built.push_back({out, std::move(*bytes)});
        }
        std::string error;
        auto manifest = manifestBundle(plan, error);
        if (manifest.empty()) result.errors.push_back(o.game + ": " + error);
        if (!result.errors.empty()) return;
        Output m{o.game, bundleDir / o.game,
                 gf::digest::md5Hex(settingsHash(o.game) + gf::digest::md5Hex(manifest))};
        if (!upToDate(m))
            built.push_back({m, std::move(manifest)});
        else
            ++result.upToDate;
        outs.push_back(m);

        for (auto& [out, bytes] : built)
            if (write(out, bytes)) ++result.built;
        result.wrote = true;
        rootFiles(plan);
        bundleList(outs, nativeSounds(plan));
        // Read back as the game reads it: what was written is what the list says.
        if (result.errors.empty())
            for (auto& e : checkPackedFolder({o.outDir, o.game, o.platform, o.releaseList,
                                              gameBundleRequests(plan, o.codeSprites)}))
                result.errors.push_back(e);
        say(std::to_string(result.built) + " bundles written, " + std::to_string(result.upToDate) +
            " up to date");
        result.ok = result.errors.empty();
    }
};

}  // namespace

PackResult pack(const PackOptions& options, const eng::ComponentRegistry& registry) {
    Packer p{options, {}};
    p.run(registry);
    return p.result;
}

}  // namespace packer
