/*
 * Checks the sound and effect tables against their row types, their allowed values and the clips
 * and templates in the plan. Run finds the config bundle first, because the table lookups read it,
 * and then runs CheckAudio and CheckEffects. Both get typed rows from Rows, which reports faults
 * of form itself, and then test what the values mean. Errors go to the shared report, and a bad
 * row does not stop the others.
 */
#include "tools/packer/media_check.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"
#include "framework/data/json.h"
#include "framework/media/audio/audio_data.h"
#include "framework/media/effect/effect_data.h"

namespace packer {

namespace {

using json = nlohmann::json;
namespace paths = eng::paths;

struct MediaChecker {
    const Plan& plan;
    const fs::path& contentDir;
    TableReport& report;
    // Set by Run before the checks; Table dereferences it without a test.
    const PlannedBundle* config = nullptr;

    const PlannedAsset* Table(const std::string& name) const {
        for (auto& a : config->assets)
            if (a.kind == "text" && a.name == name) return &a;
        return nullptr;
    }
    bool ContentHas(const std::string& kind) const {
        for (auto& [name, b] : plan.bundles)
            for (auto& a : b.assets)
                if (a.kind == kind) return true;
        return false;
    }

    // Every column of the row type is there, and no text is empty.
    void Filled(const json& node, const std::set<std::string>& columns, const std::string& at) {
        for (auto& column : columns)
            if (!node.contains(column))
                report.errors.push_back(at + ": \"" + column + "\" is missing");
            else if (node[column].is_string() && node[column].get<std::string>().empty())
                report.errors.push_back(at + ": \"" + column + "\" is empty");
    }

    // The rows of a table in the object form, each mapped onto T; errors name the file.
    template <class T>
    std::vector<std::pair<T, std::string>> Rows(const std::string& table, std::string& file) {
        std::vector<std::pair<T, std::string>> out;
        const PlannedAsset* asset = Table(table);
        // Set before the lookup, so the error for a missing table still has a path to name.
        file = "tables/data/config/" + table + ".json";
        if (!asset) {
            report.errors.push_back(file + ": the table is missing");
            return out;
        }
        file = fs::relative(asset->source, contentDir).generic_string();
        json doc;
        try {
            std::ifstream in(asset->source, std::ios::binary);
            doc = json::parse(in);
        } catch (const json::exception& e) {
            report.errors.push_back(file + ": " + e.what());
            return out;
        }
        if (!doc.is_object() || !doc.contains("Datas") || !doc["Datas"].is_array()) {
            report.errors.push_back(file + ": a table is {\"Datas\": [rows]}");
            return out;
        }
        std::set<std::string> known;
        // Unpacks the tuple of field descriptors and inserts each name, so the accepted columns
        // follow the row type without a second list.
        std::apply([&](auto&&... f) { (known.insert(std::string(f.name)), ...); }, T::JsonFields());
        std::set<int> ids;
        for (std::size_t i = 0; i < doc["Datas"].size(); ++i) {
            const json& node = doc["Datas"][i];
            const std::string where = "row " + std::to_string(i);
            if (!node.is_object()) {
                report.errors.push_back(file + ": " + where + ": a row is an object");
                continue;
            }
            for (auto& [key, value] : node.items())
                if (!known.contains(key))
                    report.errors.push_back(file + ": " + where + ": unknown field \"" + key +
                                            "\"");
            Filled(node, known, file + ": " + where);
            T row{};
            try {
                gf::json_detail::read(node, row);
            } catch (const gf::json_detail::MapError& e) {
                report.errors.push_back(file + ": " + where + ": " + e.what);
                continue;
            }
            // The first row with an id is kept and later ones are dropped.
            if (!ids.insert(row.id).second) {
                report.errors.push_back(
                    fmt::format("{}: {}: id {} is used twice", file, where, row.id));
                continue;
            }
            out.push_back({row, where});
        }
        return out;
    }

    void CheckAudio() {
        std::string file;
        auto rows = Rows<gf::AudioData>("AudioConfig", file);
        // A missing table has already been reported once; returning here avoids 19 more errors for
        // its ids. A table that is present but gives no rows does go on to them.
        if (rows.empty() && !Table("AudioConfig")) return;
        // When the plan holds no audio at all, the clip lookups are skipped, so the tables can
        // still be checked by themselves.
        const bool clips = ContentHas("audio");
        std::set<int> ids;
        for (auto& [row, where] : rows) {
            const std::string at = fmt::format("{}: sound {}", file, row.id);
            ids.insert(row.id);
            if (row.VoiceType != 1 && row.VoiceType != 2)
                report.errors.push_back(at + ": VoiceType is 1 (music) or 2 (sound)");
            if (row.Ptype < 1 || row.Ptype > 4)
                report.errors.push_back(at + ": Ptype lies in 1..4");
            // These two ids need VoiceType 1 with Ptype 2 or 4: sound 1001 with VoiceType 1 and
            // Ptype 3 passes both range tests above and fails here.
            if ((row.id == 1001 || row.id == 1002) &&
                (row.VoiceType != 1 || (row.Ptype != 2 && row.Ptype != 4)))
                report.errors.push_back(at + ": the music is a looping Music sound");
            // A name with a dot skips the lookup, so one wrong path does not give two errors.
            if (paths::lastComponent(row.ResPath).find('.') != std::string::npos)
                report.errors.push_back(at + ": ResPath \"" + row.ResPath +
                                        "\" names its clip without an extension");
            else if (clips && !HasAsset(paths::genericBundle(row.ResPath),
                                        paths::assetName(row.ResPath), "audio"))
                report.errors.push_back(at + ": clip \"" + row.ResPath +
                                        "\" is not in the content");
        }
        // ids holds only rows that could be mapped, so a row in this range that failed to map is
        // reported here too.
        for (int id = 1001; id <= 1019; ++id)
            if (!ids.contains(id))
                report.errors.push_back(fmt::format("{}: sound {} is missing", file, id));
    }

    void CheckEffects() {
        std::string file;
        auto rows = Rows<gf::EffectData>("EffectConfig", file);
        const bool templates = ContentHas("template");
        for (auto& [row, where] : rows) {
            const std::string at = fmt::format("{}: effect {}", file, row.id);
            if (row.type < 0 || row.type > 3) {
                report.errors.push_back(at + ": type lies in 0..3");
                // The folder in the path below is chosen by type, so a type out of range has no
                // template to look for.
                continue;
            }
            // Nothing is put between the folder and row.res, so any separator must come from one
            // of them.
            const std::string path = "Effect/" + gf::EffectFolder(row.type) + row.res;
            if (templates &&
                !HasAsset(paths::templateBundle(path), paths::lastComponent(path), "template"))
                report.errors.push_back(at + ": template \"" + path + "\" is not in the content");
        }
    }

    bool HasAsset(const std::string& bundle, const std::string& asset,
                  const std::string& kind) const {
        const PlannedBundle* b = plan.bundleFor(bundle);
        // A bundle that is not planned counts the same as an asset missing from it.
        return b && plan.find(*b, asset, kind);
    }

    void Run() {
        config = plan.bundleFor(paths::genericBundle("data/config"));
        // Content without MilkTeaConfig ends here with no errors, even if it lacks both media
        // tables.
        if (!config || !Table("MilkTeaConfig")) return;  // not the game's content
        CheckAudio();
        CheckEffects();
    }
};

}  // namespace

void checkMediaTables(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    MediaChecker{plan, contentDir, report}.Run();
}

}  // namespace packer
