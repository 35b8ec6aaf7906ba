/*
 * Checks the language table, and the keys and placeholders that content and code expect of it,
 * adding each finding to the shared report instead of stopping. Two entry points each build a
 * short-lived LangChecker: checkLanguages goes through Run, checkTextFormats through Formats. Run
 * has to read the table first, because Rows collects the ids that Need later looks keys up in.
 * Formats reads the table for itself and needs no ids. Both do nothing unless the config bundle
 * holds LanguageConfig and MilkTeaConfig.
 */
#include "tools/packer/lang_check.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"
#include "framework/media/lang/lang_names.h"

namespace packer {

namespace {

using json = nlohmann::json;

// Parses with exceptions turned off, so broken JSON gives a discarded value. A file that cannot be
// opened ends the same way, since empty input is not valid JSON.
std::optional<json> ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    auto doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;  // the reading checks report broken files
    return doc;
}

// Holds references to the caller's plan, path and report, so it must not outlive the call that
// made it. The first three members are filled by position, so their order matters.
struct LangChecker {
    const Plan& plan;
    const fs::path& contentDir;
    TableReport& report;
    // Named in the messages; replaced by the table's real path, relative to the content folder,
    // once the table is found.
    std::string file = "tables/data/config/LanguageConfig.json";
    // Filled by Rows and read by Need; while it is empty, every non-empty key counts as missing.
    std::set<std::string> ids;

    std::string Rel(const fs::path& p) const {
        return fs::relative(p, contentDir).generic_string();
    }

    // The languages the build carries: the project setting's library, else every language.
    std::vector<std::string_view> CarriedColumns() const {
        std::vector<std::string_view> columns;
        // Stays -1 when no setting gives an integer, which selects every language. If several
        // setting files give one, the last wins.
        int library = -1;
        for (auto& root : plan.rootFiles)
            if (root.filename() == "ProjectSetting.json")
                if (auto doc = ReadJson(root); doc && doc->is_object())
                    if (auto it = doc->find("langLibrary");
                        it != doc->end() && it->is_number_integer())
                        library = it->get<int>();
        const auto& all = gf::LangColumns();
        // The setting is a bit mask over the column order: 5 (binary 101) carries columns 0 and 2,
        // and 0 carries none.
        for (int i = 0; i < gf::kLangCount; ++i)
            if (library < 0 || (library >> i) & 1) columns.push_back(all[std::size_t(i)]);
        return columns;
    }

    // Returns false only when the table's form is unusable. Faulty rows are reported and the
    // result is still true, so the key checks go on with the ids that could be read.
    bool Rows(const PlannedAsset& table) {
        file = Rel(table.source);
        auto doc = ReadJson(table.source);
        if (!doc || !doc->is_object() || !doc->contains("Datas") || !(*doc)["Datas"].is_array())
            return false;  // the table check reports the form
        const auto columns = CarriedColumns();
        const json& rows = (*doc)["Datas"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
                report.errors.push_back(fmt::format("{}: row {}: \"id\" is a text", file, i));
                continue;
            }
            const std::string id = row["id"].get<std::string>();
            const std::string at = fmt::format("{}: row {} \"{}\"", file, i, id);
            // A repeated key is reported, but its cells are still checked below.
            if (!ids.insert(id).second) report.errors.push_back(at + ": the key is used twice");
            // Stays unset when the row has no English text, and the placeholder comparison is then
            // skipped. An empty English string does set it, to no placeholders at all.
            std::optional<std::set<std::string>> expected;
            if (auto en = row.find("en"); en != row.end() && en->is_string())
                expected = Placeholders(en->get<std::string>());
            for (auto column : columns) {
                auto cell = row.find(std::string(column));
                if (cell == row.end() || !cell->is_string() || cell->get<std::string>().empty()) {
                    report.errors.push_back(fmt::format("{}: \"{}\" is empty", at, column));
                    continue;
                }
                // Sets are compared, so order and repetition are free: "{1}: {0}, {0}" agrees with
                // "{0} of {1}".
                if (expected && Placeholders(cell->get<std::string>()) != *expected)
                    report.errors.push_back(
                        fmt::format("{}: \"{}\" has other placeholders than \"en\"", at, column));
            }
        }
        return true;
    }

    // An empty key passes without an error, as a label may have none set yet.
    void Need(const std::string& key, const std::string& where) {
        if (!key.empty() && !ids.contains(key))
            report.errors.push_back(where + ": text key \"" + key + "\" has no row in " + file);
    }

    // A text a player reads as words (not digits or symbols such as "×" or "▶").
    static bool HasLetters(const std::string& utf8) {
        // Decodes UTF-8 by hand, one code point per round. The lead byte gives the number of
        // continuation bytes, and the inner loop stops at the end of the string if a sequence is
        // cut short.
        for (std::size_t i = 0; i < utf8.size();) {
            auto c = static_cast<unsigned char>(utf8[i]);
            char32_t cp = c;
            int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            // The mask drops the length bits of the lead byte. For "×" (C3 97), extra is 1 and the
            // mask 0x1F, leaving 3; the next byte adds 0x17, giving 0xD7.
            if (extra) cp = c & (0x3F >> extra);
            for (int k = 1; k <= extra && i + std::size_t(k) < utf8.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
            i += std::size_t(extra) + 1;
            // Accepts Latin with its accented forms, Greek through the scripts up to 0x1FFF, kana,
            // Chinese characters and Hangul. 0xD7 and 0xF7 are the signs "×" and "÷", which sit
            // among the accented Latin letters.
            bool letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
                          (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
                          (cp >= 0x370 && cp <= 0x1FFF) || (cp >= 0x3040 && cp <= 0x30FF) ||
                          (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
                          (cp >= 0xF900 && cp <= 0xFAFF);
            if (letter) return true;
        }
        return false;
    }

    // Every UILangText of every template and scene names a key with a row; in a window
    // template every text with words carries one (a text the window's code writes is authored
    // empty), so no label stays in one language.
    void ObjectKeys(const PlannedAsset& asset) {
        auto doc = ReadJson(asset.source);
        if (!doc) return;
        const std::string where = Rel(asset.source);
        // The game's own templates; the demos' content laid beside them is not shipped.
        const bool window = asset.kind == "template" && where.rfind("bundles/", 0) == 0;
        // A std::function, because the lambda has to call itself for the children. The path grows
        // as "Root/Panel/Title"; a node without a name keeps its parent's path.
        std::function<void(const json&, const std::string&)> walk = [&](const json& node,
                                                                        const std::string& path) {
            if (!node.is_object()) return;
            std::string here = path;
            if (auto n = node.find("name"); n != node.end() && n->is_string())
                here = path.empty() ? n->get<std::string>() : path + "/" + n->get<std::string>();
            // Both are judged only after the whole component list, since UILangText may stand
            // before or after the Text it belongs to.
            bool keyed = false;
            std::string label;
            if (auto c = node.find("components"); c != node.end() && c->is_array())
                for (auto& comp : *c) {
                    if (!comp.is_object()) continue;
                    auto f = comp.find("fields");
                    if (f == comp.end() || !f->is_object()) continue;
                    const std::string type = comp.value("type", "");
                    if (type == "UILangText") {
                        // The component alone marks the object as keyed; whether its key has a row
                        // is left to Need.
                        keyed = true;
                        if (auto k = f->find("key"); k != f->end() && k->is_string())
                            Need(k->get<std::string>(), where + ": " + here);
                    } else if (type == "Text") {
                        if (auto t = f->find("text"); t != f->end() && t->is_string())
                            label = t->get<std::string>();
                    }
                }
            if (window && !keyed && HasLetters(label))
                report.errors.push_back(where + ": " + here + ": the label \"" + label +
                                        "\" has no language key (UILangText)");
            if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
                for (auto& child : *ch) walk(child, here);
        };
        // A document with a "roots" array is walked root by root; otherwise the document itself is
        // the top object.
        if (auto roots = doc->find("roots"); roots != doc->end() && roots->is_array())
            for (auto& r : *roots) walk(r, "");
        else
            walk(*doc, "");
    }

    // True when every brace of text belongs to a "{n}" placeholder.
    static bool BracesArePlaceholders(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '}') return false;
            if (text[i] != '{') continue;
            std::size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            // Rejects "{}", "{a}", "{{" and a brace left open at the end of the text.
            if (j == i + 1 || j >= text.size() || text[j] != '}') return false;
            // Jumps to the closing brace, so that the test for a stray "}" does not meet it in the
            // next round.
            i = j;
        }
        return true;
    }

    // Looks at the first row with each key and reports nothing for a key without one, since
    // missing rows are Need's concern.
    void Formats(const std::vector<CodeTextFormat>& formats) {
        const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        const PlannedAsset* table = config ? plan.find(*config, "LanguageConfig", "text") : nullptr;
        if (!table || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
        file = Rel(table->source);
        auto doc = ReadJson(table->source);
        if (!doc || !doc->is_object() || !doc->contains("Datas") || !(*doc)["Datas"].is_array())
            return;
        const auto columns = CarriedColumns();
        const json& rows = (*doc)["Datas"];
        for (const CodeTextFormat& f : formats) {
            std::set<std::string> want;
            // Two arguments give {"{0}", "{1}"}; with none, the set is empty and any placeholder
            // is an error.
            for (int i = 0; i < f.args; ++i) want.insert("{" + std::to_string(i) + "}");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (!rows[i].is_object() || rows[i].value("id", "") != f.key) continue;
                const std::string at = fmt::format("{}: row {} \"{}\"", file, i, f.key);
                for (auto column : columns) {
                    auto cell = rows[i].find(std::string(column));
                    if (cell == rows[i].end() || !cell->is_string()) continue;  // reported above
                    const std::string text = cell->get<std::string>();
                    // Has to come before the set comparison: Placeholders finds "{0}" inside
                    // "{{0}}" and would see nothing wrong with it.
                    if (!BracesArePlaceholders(text))
                        report.errors.push_back(fmt::format(
                            "{}: \"{}\" has a brace that is no placeholder", at, column));
                    else if (auto have = Placeholders(text); have != want)
                        report.errors.push_back(
                            fmt::format("{}: \"{}\" holds [{}] where the game's code fills [{}]",
                                        at, column, fmt::join(have, " "), fmt::join(want, " ")));
                }
                break;
            }
        }
    }

    void Run(const std::vector<std::string>& codeKeys) {
        const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        if (!config) return;
        const PlannedAsset* table = plan.find(*config, "LanguageConfig", "text");
        if (!table || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
        // Without a readable table there are no ids, and going on would report each key as
        // missing.
        if (!Rows(*table)) return;
        for (auto& key : codeKeys) Need(key, "the game's code");
        for (auto& [name, bundle] : plan.bundles)
            for (auto& asset : bundle.assets)
                if (asset.kind == "template" || asset.kind == "scene") ObjectKeys(asset);
    }
};

}  // namespace

void checkLanguages(const Plan& plan, const fs::path& contentDir,
                    const std::vector<std::string>& codeKeys, TableReport& report) {
    LangChecker{plan, contentDir, report}.Run(codeKeys);
}

void checkTextFormats(const Plan& plan, const fs::path& contentDir,
                      const std::vector<CodeTextFormat>& formats, TableReport& report) {
    LangChecker{plan, contentDir, report}.Formats(formats);
}

// Collects the placeholders as written, braces included, so "{0}" and "{00}" are different
// entries. For "{12}" at the start of the text, j stops at 3 and substr(0, 4) is kept.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > i + 1 && j < text.size() && text[j] == '}') found.insert(text.substr(i, j - i + 1));
    }
    return found;
}

}  // namespace packer
