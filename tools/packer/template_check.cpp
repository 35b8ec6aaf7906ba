#include "tools/packer/template_check.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"
#include "tools/packer/template_rules.h"

namespace packer {

namespace {

using json = nlohmann::json;

const json* Child(const json& node, const std::string& name) {
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (auto& c : *ch)
            if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// An object path below node ("a/b"; empty: node itself).
const json* Find(const json& node, const std::string& path) {
    const json* at = &node;
    std::size_t start = 0;
    while (at && start < path.size()) {
        auto slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? path.npos : slash - start);
        if (!part.empty() && part != ".") at = Child(*at, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

bool Carries(const json& node, const std::string& type) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == type) return true;
    return false;
}

const json* OutletList(const json& node) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == "UIOutlet")
                if (auto f = comp.find("fields"); f != comp.end() && f->is_object())
                    if (auto infos = f->find("OutletInfos"); infos != f->end() && infos->is_array())
                        return &*infos;
    return nullptr;
}

struct TemplateChecker {
    const Plan& plan;
    const fs::path& contentDir;
    TableReport& report;

    void Error(const std::string& where, const std::string& what) {
        report.errors.push_back(where + ": " + what);
    }

    // The outlets of owner (a template root or an item object) against the rules; their objects
    // are named from the template's root.
    void Outlets(const json& owner, const json& root, const std::string& where,
                 const std::vector<OutletRule>& rules) {
        const json* infos = OutletList(owner);
        if (!infos) {
            Error(where, "no UIOutlet with OutletInfos");
            return;
        }
        std::map<std::string, std::vector<const json*>> byName;
        for (auto& info : *infos)
            if (info.is_object()) byName[info.value("Name", "")].push_back(&info);
        for (auto& [name, entries] : byName)
            if (entries.size() > 1)
                Error(where, fmt::format("outlet \"{}\" is listed twice", name));
        for (const OutletRule& rule : rules) {
            auto it = byName.find(rule.name);
            if (it == byName.end()) {
                Error(where, fmt::format("outlet \"{}\" ({}) is missing", rule.name, rule.kind));
                continue;
            }
            const json& info = *it->second.front();
            const std::string kind = info.value("ComponentType", "");
            if (kind != rule.kind)
                Error(where,
                      fmt::format("outlet \"{}\" is a {}, not a {}", rule.name, kind, rule.kind));
            const json* object = Find(root, info.value("Object", ""));
            if (!object) {
                Error(where, fmt::format("outlet \"{}\" names no object", rule.name));
                continue;
            }
            if (std::string(rule.kind) != "GameObject" && !Carries(*object, rule.kind))
                Error(where,
                      fmt::format("outlet \"{}\": its object has no {}", rule.name, rule.kind));
            if (rule.alsoCarries && !Carries(*object, rule.alsoCarries))
                Error(where, fmt::format("outlet \"{}\": its object also needs a {}", rule.name,
                                         rule.alsoCarries));
        }
    }

    void Check(const TemplateRule& rule) {
        const std::string bundle = eng::paths::templateBundle(rule.path);
        const PlannedBundle* b = plan.bundleFor(bundle);
        const PlannedAsset* asset =
            b ? plan.find(*b, eng::paths::lastComponent(rule.path), "template") : nullptr;
        if (!asset) {
            Error(fmt::format("templates/{}.json", rule.path), "the template is missing");
            return;
        }
        const std::string where = fs::relative(asset->source, contentDir).generic_string();
        std::ifstream in(asset->source, std::ios::binary);
        auto root = json::parse(in, nullptr, false);
        if (root.is_discarded() || !root.is_object()) return;  // the reading checks report it
        Outlets(root, root, where, rule.outlets);
        if (!rule.itemsUnder) return;
        const json* parent = nullptr;
        if (const json* infos = OutletList(root))
            for (auto& info : *infos)
                if (info.is_object() && info.value("Name", "") == rule.itemsUnder)
                    parent = Find(root, info.value("Object", ""));
        if (!parent) return;  // reported as a missing outlet
        int count = 0;
        if (auto ch = parent->find("children"); ch != parent->end() && ch->is_array())
            for (auto& item : *ch) {
                if (!item.is_object() || !OutletList(item)) continue;
                ++count;
                Outlets(item, root, where + ": " + rule.itemsUnder + "/" + item.value("name", ""),
                        rule.itemOutlets);
            }
        if (rule.items > 0 && count != rule.items)
            Error(where, fmt::format("\"{}\" holds {} items with outlets, not {}", rule.itemsUnder,
                                     count, rule.items));
    }

    void Run() {
        const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        if (!config || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
        for (const TemplateRule& rule : GameTemplateRules()) Check(rule);
    }
};

}  // namespace

void checkGameTemplates(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    TemplateChecker{plan, contentDir, report}.Run();
}

}  // namespace packer
