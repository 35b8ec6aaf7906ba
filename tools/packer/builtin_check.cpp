#include "tools/packer/builtin_check.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"

namespace packer {

namespace {

using json = nlohmann::json;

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

const PlannedAsset* Find(const Plan& plan, const std::string& path, const std::string& kind) {
    for (auto& a : plan.builtin.assets)
        if (a.name == path && a.kind == kind) return &a;
    return nullptr;
}

void FrameworkTexts(const PlannedAsset& table, const fs::path& contentDir, TableReport& report) {
    const std::string file = fs::relative(table.source, contentDir).generic_string();
    std::ifstream in(table.source, std::ios::binary);
    auto doc = json::parse(in, nullptr, false);
    const json* rows = &doc;
    if (doc.is_object() && doc.contains("Datas")) rows = &doc["Datas"];
    if (!rows->is_array()) {
        report.errors.push_back(file + ": the table is a list of rows");
        return;
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string where = fmt::format("{}: row {}", file, i);
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
            report.errors.push_back(where + ": a row is an object with a text \"id\"");
            continue;
        }
        const std::string id = row["id"].get<std::string>();
        if (!ids.insert(id).second) {
            report.errors.push_back(fmt::format(
                "{} \"{}\": the key is used twice (the program keeps the first row)", where, id));
            continue;
        }
        auto text = [&](const char* column) {
            auto it = row.find(column);
            return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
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
    for (const char* key : kFrameworkKeys)
        if (!ids.contains(key))
            report.errors.push_back(fmt::format(
                "{}: text key \"{}\", which the framework asks for, has no row", file, key));
}

}  // namespace

void checkBuiltins(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
    if (!config || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
    for (const Builtin& b : kBuiltins)
        if (!Find(plan, b.path, b.kind))
            report.errors.push_back(
                fmt::format("builtin: the built-in {} \"{}\" is missing", b.kind, b.path));
    if (const PlannedAsset* texts = Find(plan, "Config/GFLanguageConfig", "text"))
        FrameworkTexts(*texts, contentDir, report);
}

}  // namespace packer
