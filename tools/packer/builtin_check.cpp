/*
 * Checks that a fixed list of built-in assets is planned and that the framework's text table
 * covers the keys asked of it. checkBuiltins first looks up the fixed assets, then has
 * FrameworkTexts validate the table and return its ids. After that it walks the templates of all
 * bundles with TemplateKeys and compares the keys found with those ids. Problems are appended to
 * the report rather than stopping the run, so one run can show many of them.
 */
#include "tools/packer/builtin_check.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"
#include "tools/packer/lang_check.h"

namespace packer {

namespace {

using json = nlohmann::json;

// Path and kind are matched together, since one name may be planned under several kinds.
struct Builtin {
    const char* path;
    const char* kind;
};
// What the framework, the SDK and the start-up load by path.
constexpr Builtin kBuiltins[] = {
    {"GameFrameLoad", "scene"},
    {"UI/ConfirmUI", "template"},
    {"UI/LoadingUI", "template"},
    {"UI/EvaluateUI", "template"},
    {"AntiAddiction", "template"},
    {"LogoutUIV", "template"},
    {"LogoutUIH", "template"},
    {"ResourceCollection", "text"},
    {"Domain", "text"},
    {"Config/GFLanguageConfig", "text"},
    {"Materials/UIGray", "material"},
    {"Materials/UIMarkGray", "material"},
    {"Materials/UILight", "material"},
    {"Materials/UIFlash", "material"},
    {"Font/SIMHEI", "font"},
    {"underline", "texture"},
};

// Keys of the framework's text table that code asks for by name.
constexpr const char* kFrameworkKeys[] = {
    "Iap.AlreadyBuy",         "Sdk_UserProtocol",    "Sdk_Policy",           "Sdk_And",
    "Sdk_NoAdsTips",          "GF.SaveDataError",    "Logout.uninstall",     "EvaluateUI.Title",
    "EvaluateUI.Des",         "EvaluateUI.True",     "EvaluateUI.False",     "EvaluateUI.Ignore",
    "EvaluateUI.xunwenTitle", "EvaluateUI.xunwenNo", "EvaluateUI.xunwenYes",
};

// The columns the game carries (its language library: simplified and traditional Chinese,
// English).
constexpr const char* kCarried[] = {"ZH_CN", "ZH_TW", "EN"};

// Needs an exact match on both name and kind. The result points into the plan and stays valid only
// while the built-in asset list is unchanged.
const PlannedAsset* Find(const Plan& plan, const std::string& path, const std::string& kind) {
    for (auto& a : plan.builtin.assets)
        if (a.name == path && a.kind == kind) return &a;
    return nullptr;
}

// The keys templates ask the framework's table for: a framework text label's key, and the
// logout window's texts, which name their key ("Logout.…") as the text itself.
void TemplateKeys(const json& node, const std::string& file, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out, int depth = 0) {
    // The depth limit bounds the recursion: nodes more than 64 levels below the root are not
    // searched.
    if (depth > 64 || !node.is_object()) return;
    // The root supplies its own name, while children receive a finished path from their parent. A
    // root "Panel" with a child "Title" is reported as "Panel/Title".
    const std::string at = path.empty() ? node.value("name", "") : path;
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c) {
            if (!comp.is_object() || !comp.contains("fields") || !comp["fields"].is_object())
                continue;
            const json& f = comp["fields"];
            const std::string type = comp.value("type", "");
            if (type == "GFUILangText" && f.contains("key") && f["key"].is_string())
                out.push_back({f["key"].get<std::string>(), file + ": " + at});
            // An ordinary text is literal and asks for no key; only the "Logout." prefix turns it
            // into one.
            if (type == "Text" && f.contains("text") && f["text"].is_string() &&
                f["text"].get<std::string>().starts_with("Logout."))
                out.push_back({f["text"].get<std::string>(), file + ": " + at});
        }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (auto& child : *ch)
            if (child.is_object())
                TemplateKeys(child, file, at + "/" + child.value("name", ""), out, depth + 1);
}

// Returns the ids found, including those of rows whose texts were reported as wrong. A key with a
// bad translation is therefore not reported again as missing.
std::set<std::string> FrameworkTexts(const PlannedAsset& table, const fs::path& contentDir,
                                     TableReport& report) {
    const std::string file = fs::relative(table.source, contentDir).generic_string();
    std::ifstream in(table.source, std::ios::binary);
    auto doc = json::parse(in, nullptr, false);
    // The rows are either the document itself or its "Datas" member. A file that failed to parse
    // is not an array either, so it ends in the same error below.
    const json* rows = &doc;
    if (doc.is_object() && doc.contains("Datas")) rows = &doc["Datas"];
    if (!rows->is_array()) {
        report.errors.push_back(file + ": the table is a list of rows");
        return {};
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string where = fmt::format("{}: row {}", file, i);
        // Without a usable id the row cannot be named or looked up, so its texts are not examined.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
            report.errors.push_back(where + ": a row is an object with a text \"id\"");
            continue;
        }
        const std::string id = row["id"].get<std::string>();
        // insert reports false in second when the id is already there. The repeated row is then
        // skipped, so only the first row's texts are checked.
        if (!ids.insert(id).second) {
            report.errors.push_back(fmt::format(
                "{} \"{}\": the key is used twice (the program keeps the first row)", where, id));
            continue;
        }
        // A missing column, a null and a number all read as an empty string, so the loop below
        // reports each of them as empty.
        auto text = [&](const char* column) {
            auto it = row.find(column);
            return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Worked out once per row as the reference for the other columns. "EN" also passes through
        // the loop, where it equals itself and so can only fail for being empty.
        const auto english = Placeholders(text("EN"));
        for (const char* column : kCarried) {
            if (text(column).empty())
                report.errors.push_back(
                    fmt::format("{} \"{}\": \"{}\" is empty", where, id, column));
            else if (Placeholders(text(column)) != english)
                report.errors.push_back(fmt::format(
                    "{} \"{}\": \"{}\" has other placeholders than \"EN\"", where, id, column));
        }
    }
    // These keys come from code, so no template would reveal that one is missing.
    for (const char* key : kFrameworkKeys)
        if (!ids.contains(key))
            report.errors.push_back(fmt::format(
                "{}: text key \"{}\", which the framework asks for, has no row", file, key));
    return ids;
}

}  // namespace

void checkBuiltins(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
    // The presence of this one config asset decides whether the checks apply; other content
    // returns without any error.
    if (!config || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
    for (const Builtin& b : kBuiltins)
        if (!Find(plan, b.path, b.kind))
            report.errors.push_back(
                fmt::format("builtin: the built-in {} \"{}\" is missing", b.kind, b.path));
    const PlannedAsset* texts = Find(plan, "Config/GFLanguageConfig", "text");
    // The loop above has already reported a missing table, and without it every template key would
    // be reported too.
    if (!texts) return;
    const std::set<std::string> ids = FrameworkTexts(*texts, contentDir, report);
    // Pairs of key and place. A key used in three places stays three entries, so each place is
    // reported.
    std::vector<std::pair<std::string, std::string>> asked;
    auto visit = [&](const PlannedAsset& a) {
        if (a.kind != "template") return;
        std::ifstream in(a.source, std::ios::binary);
        auto doc = json::parse(in, nullptr, false);
        // A malformed template is passed over here; check() parses the same templates and reports
        // the syntax error.
        if (!doc.is_discarded())
            TemplateKeys(doc, fs::relative(a.source, contentDir).generic_string(), "", asked);
    };
    // Templates in ordinary bundles ask the same table for their texts, so both groups are visited
    // before the comparison.
    for (auto& [name, b] : plan.bundles)
        for (auto& a : b.assets) visit(a);
    for (auto& a : plan.builtin.assets) visit(a);
    // If the table was not a list of rows, ids is empty and every key asked for is reported in
    // addition to that error.
    for (auto& [key, where] : asked)
        if (!ids.contains(key))
            report.errors.push_back(fmt::format(
                "{}: text key \"{}\" has no row in Config/GFLanguageConfig", where, key));
}

}  // namespace packer
