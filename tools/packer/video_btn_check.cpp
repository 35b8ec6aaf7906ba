/*
 * Checks the rewarded-video button table first by itself and then against the templates that place
 * its buttons, adding what it finds to the report instead of stopping. The row pass returns the
 * ids it accepted and leaves the rows of showType 0 in a shared map; the template pass needs both,
 * so it must run second. It walks the object tree of each planned template, compares the ids found
 * there with the table, and last judges the showType 0 rows by whether a template uses them.
 */
#include "tools/packer/video_btn_check.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/paths.h"
#include "framework/data/json.h"
#include "sdk/services/ads/video_btn_row.h"

namespace packer {

namespace {

using json = gf::JsonTree;

// Holds references only, so the plan, the path and the report must outlive it. config is null
// until Run sets it, and Table dereferences it without a test, so Run has to be the entry point.
struct VideoBtnChecker {
    const Plan& plan;
    const fs::path& contentDir;
    TableReport& report;
    const PlannedBundle* config = nullptr;
    std::map<int, std::string> hidden;  // rows of showType 0 (Condition), by id

    // Returns a pointer into the plan's own asset list, or null when the bundle has no text asset
    // of that name.
    const PlannedAsset* Table(const std::string& name) const {
        for (auto& a : config->assets)
            if (a.kind == "text" && a.name == name) return &a;
        return nullptr;
    }

    // A file that can't be opened reads as empty input, which fails to parse, so it ends up in the
    // report as a parse error under the given file name.
    std::optional<json> Load(const PlannedAsset& asset, const std::string& file) {
        try {
            std::ifstream in(asset.source, std::ios::binary);
            return json::parse(in);
        } catch (const json::exception& e) {
            report.errors.push_back(file + ": " + e.what());
            return std::nullopt;
        }
    }

    // The sound ids of "AudioConfig" (its own check reports what is wrong with it).
    std::set<int> SoundIds() {
        // Stays empty when the table is absent or has another shape; each AudioId other than -1 is
        // then reported by CheckRows.
        std::set<int> ids;
        const PlannedAsset* asset = Table("AudioConfig");
        if (!asset) return ids;
        std::ifstream in(asset->source, std::ios::binary);
        // Parses without exceptions: a broken file gives a discarded value, which is not an object
        // and so falls out at the next test.
        json doc = json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("Datas") || !doc["Datas"].is_array()) return ids;
        for (auto& row : doc["Datas"])
            if (row.is_object() && row.contains("id") && row["id"].is_number_integer())
                ids.insert(row["id"].get<int>());
        return ids;
    }

    // Returns the ids of the rows that could be read. An early return gives an empty set, and
    // CheckTemplates then reports each button it finds as lacking a row.
    std::set<int> CheckRows() {
        std::set<int> ids;
        const std::string table = "VideoBtnConfig";
        // A conventional path for the message while no asset is known; once the asset is found,
        // its real path relative to the content folder replaces it.
        std::string file = "tables/data/config/" + table + ".json";
        const PlannedAsset* asset = Table(table);
        if (!asset) {
            report.errors.push_back(file + ": the table is missing");
            return ids;
        }
        file = fs::relative(asset->source, contentDir).generic_string();
        auto doc = Load(*asset, file);
        if (!doc) return ids;
        if (!doc->is_object() || !doc->contains("Datas") || !(*doc)["Datas"].is_array()) {
            report.errors.push_back(file + ": a table is {\"Datas\": [rows]}");
            return ids;
        }
        // The column names come from the row type's own field list, so a field added there is at
        // once required in the table and accepted by the unknown-field test.
        std::set<std::string> known;
        std::apply([&](auto&&... f) { (known.insert(std::string(f.name)), ...); },
                   sdk::VideoBtnData::JsonFields());
        const std::set<int> sounds = SoundIds();
        const json& rows = (*doc)["Datas"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows are named by index until their id has been read; after that the messages use
            // the button id.
            const std::string where = fmt::format("{}: row {}", file, i);
            if (!rows[i].is_object()) {
                report.errors.push_back(where + ": a row is an object");
                continue;
            }
            for (auto& [key, value] : rows[i].items())
                if (!known.contains(key))
                    report.errors.push_back(where + ": unknown field \"" + key + "\"");
            // Both directions are compared: keys the type lacks were reported above, columns the
            // row lacks are reported here. An empty string counts as an error too.
            for (auto& column : known)
                if (!rows[i].contains(column))
                    report.errors.push_back(where + ": \"" + column + "\" is missing");
                else if (rows[i][column].is_string() && rows[i][column].get<std::string>().empty())
                    report.errors.push_back(where + ": \"" + column + "\" is empty");
            sdk::VideoBtnData row;
            try {
                // Throws when a value doesn't fit its field. The row is then skipped, so its id
                // never reaches the set and a button naming it is reported as well.
                gf::json_detail::read(rows[i], row);
            } catch (const gf::json_detail::MapError& e) {
                report.errors.push_back(where + ": " + e.what);
                continue;
            }
            const std::string at = fmt::format("{}: button {}", file, row.id);
            // A repeated id is reported, but the row's remaining checks still run.
            if (!ids.insert(row.id).second)
                report.errors.push_back(fmt::format("{}: id {} is used twice", where, row.id));
            if (row.VideFlag < 0 || row.VideFlag > 2)
                report.errors.push_back(at + ": VideFlag lies in 0..2");
            // Only a value of exactly 0 is remembered in hidden; whether that is an error or a
            // warning depends on the templates, which are read later.
            if (row.showType < 0 || row.showType > 2)
                report.errors.push_back(at + ": showType lies in 0..2");
            else if (row.showType == 0)
                hidden[row.id] = at;
            if (row.AudioId != -1 && !sounds.contains(row.AudioId))
                report.errors.push_back(
                    fmt::format("{}: AudioId {} is not a sound of AudioConfig", at, row.AudioId));
        }
        return ids;
    }

    // Every video button on a template names a row.
    void CheckTemplates(const std::set<int>& ids) {
        // Collects ids from the templates of all bundles before the verdict on hidden rows below,
        // since a button may sit in a bundle visited late.
        std::set<int> used;
        for (auto& [name, bundle] : plan.bundles)
            for (auto& asset : bundle.assets) {
                if (asset.kind != "template") continue;
                std::ifstream in(asset.source, std::ios::binary);
                json doc = json::parse(in, nullptr, false);
                if (doc.is_discarded()) continue;  // the template check reports it
                const std::string file = fs::relative(asset.source, contentDir).generic_string();
                Walk(doc, [&](const json& component) {
                    const auto& type = component["type"];
                    if (type != "UIVideoBtn" && type != "ModelVideoBtn") return;
                    // A button whose videoID is absent or not an integer counts as naming button
                    // 0, so it is reported unless the table has a row 0.
                    int id = 0;
                    if (component.contains("fields") && component["fields"].is_object() &&
                        component["fields"].contains("videoID") &&
                        component["fields"]["videoID"].is_number_integer())
                        id = component["fields"]["videoID"].get<int>();
                    // Recorded even when the table lacks the id; the loop over hidden only looks
                    // up ids that came from rows.
                    used.insert(id);
                    if (!ids.contains(id))
                        report.errors.push_back(
                            fmt::format("{}: {} names video button {}, which VideoBtnConfig lacks",
                                        file, type.get<std::string>(), id));
                });
            }
        // A game window shows a button only when its row is shown by default.
        for (auto& [id, at] : hidden)
            if (used.contains(id))
                report.errors.push_back(at +
                                        ": showType 0 (Condition) hides the button the "
                                        "templates place; game buttons are 1 or 2");
            else
                report.warnings.push_back(at +
                                          ": showType 0 (Condition) is shown by no game window");
    }

    // Calls `visit` for every component of the object tree, children included (bounded depth).
    static void Walk(const json& node, const std::function<void(const json&)>& visit,
                     int depth = 0) {
        // The root is depth 0, so objects down to depth 64 are visited and deeper ones are skipped
        // without a message. The bound keeps the recursion from exhausting the stack.
        if (depth > 64 || !node.is_object()) return;
        if (node.contains("components") && node["components"].is_array())
            for (auto& c : node["components"])
                if (c.is_object() && c.contains("type") && c["type"].is_string()) visit(c);
        if (node.contains("children") && node["children"].is_array())
            for (auto& child : node["children"]) Walk(child, visit, depth + 1);
    }

    void Run() {
        // The bundle must be looked up before Table is called; the short-circuit in the next test
        // keeps a null config from being dereferenced.
        config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        if (!config || !Table("MilkTeaConfig")) return;  // not the game's content
        // The argument is evaluated first, so hidden is filled by the time CheckTemplates reads
        // it.
        CheckTemplates(CheckRows());
    }
};

}  // namespace

void checkVideoButtonTable(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    VideoBtnChecker{plan, contentDir, report}.Run();
}

}  // namespace packer
