/*
 * Checks the UI templates against the rules of GameTemplateRules(), so that a template and the
 * code using it cannot drift apart unnoticed. The free helpers walk a template's JSON and return
 * pointers into it, null when something is not found. TemplateChecker first counts rows in the
 * configuration tables, then parses one template per rule and runs the rule's checks on it. The
 * outlet check comes first, because the later ones find their objects through the same outlets and
 * pass quietly over one that does not resolve. Findings are appended to the caller's report.
 */
#include "tools/packer/template_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/paths.h"
#include "tools/packer/template_rules.h"

namespace packer {

namespace {

using json = nlohmann::json;

// Looks at direct children only; among children of the same name the first wins. The pointer
// returned points into node, so the document must outlive it.
const json* Child(const json& node, const std::string& name) {
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (auto& c : *ch)
            if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// An object path below node ("a/b"; empty: node itself).
const json* Find(const json& node, const std::string& path) {
    // For "a/b" the first pass takes "a" and sets start to 2, the second finds no further slash,
    // takes "b" and leaves the loop. A step that finds no child makes at null, which ends the walk
    // with null.
    const json* at = &node;
    std::size_t start = 0;
    while (at && start < path.size()) {
        auto slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? path.npos : slash - start);
        // Empty and "." parts stay on the current object, so "./a//b" finds the same object as
        // "a/b", and "." alone gives node itself. Callers that must not get the root have to test
        // for that themselves.
        if (!part.empty() && part != ".") at = Child(*at, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// Tests the node's own components by exact type name; components of its children do not count.
bool Carries(const json& node, const std::string& type) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == type) return true;
    return false;
}

// Gives the OutletInfos array of the first UIOutlet that has one. A UIOutlet without such an array
// is passed over, so null means that node offers no outlet list, not that it lacks the component.
const json* OutletList(const json& node) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == "UIOutlet")
                if (auto f = comp.find("fields"); f != comp.end() && f->is_object())
                    if (auto infos = f->find("OutletInfos"); infos != f->end() && infos->is_array())
                        return &*infos;
    return nullptr;
}

// The component of a type on node, or null.
const json* Component(const json& node, const std::string& type) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == type) return &comp;
    return nullptr;
}

// Accepts a null component so that Field(Component(...), ...) can be chained: a missing component,
// a missing fields object and a missing field all come out as the same null.
const json* Field(const json* component, const std::string& field) {
    if (!component) return nullptr;
    auto f = component->find("fields");
    if (f == component->end() || !f->is_object()) return nullptr;
    auto v = f->find(field);
    return v == f->end() ? nullptr : &*v;
}

// The object an outlet of owner's list names, from the template's root.
const json* OutletObject(const json& owner, const json& root, const std::string& name) {
    // The first entry of that name decides, as in Outlets. Its path is followed from root even
    // when owner is an item or a row further down, so callers must pass the whole template as
    // root.
    if (const json* infos = OutletList(owner))
        for (auto& info : *infos)
            if (info.is_object() && info.value("Name", "") == name)
                return Find(root, info.value("Object", ""));
    return nullptr;
}

// Holds references only, so plan, contentDir and report must outlive it. The counts are state
// shared by the checks: ReadCounts fills them once and Bound hands them out for every template.
struct TemplateChecker {
    const Plan& plan;
    const fs::path& contentDir;
    TableReport& report;
    // Counts of the game's tables (-1 while unknown: the table checks report why).
    int boxes = -1, stars = -1, orders = -1;

    // Finds the table through the plan and parses it from its source file. The last argument of
    // json::parse turns exceptions off, so broken JSON comes back as a discarded value and, like a
    // missing table or one that is not an object, ends as nullopt.
    std::optional<json> Table(const std::string& name) const {
        const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        const PlannedAsset* a = config ? plan.find(*config, name, "text") : nullptr;
        if (!a) return std::nullopt;
        std::ifstream in(a->source, std::ios::binary);
        auto doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
        return doc;
    }
    // Each count is set only when its table has the expected array; otherwise it stays -1 and the
    // bounds built on it are not enforced.
    void ReadCounts() {
        if (auto s = Table("SettingConfig"))
            if (auto it = s->find("initBoxState"); it != s->end() && it->is_array())
                boxes = int(it->size());
        // On this non-const copy, operator[] adds a null "Datas" when the key is missing, so the
        // array test fails instead of the lookup.
        if (auto t = Table("MilkTeaConfig"); t && (*t)["Datas"].is_array()) {
            // Counts distinct ranks, not rows: rows with startRank 1, 1, 2 and 3 give 3 stars.
            // Rows without an integer rank are left out.
            std::set<int> ranks;
            for (auto& row : (*t)["Datas"])
                if (row.is_object() && row.contains("startRank") &&
                    row["startRank"].is_number_integer())
                    ranks.insert(row["startRank"].get<int>());
            stars = int(ranks.size());
        }
        if (auto o = Table("OrdersConfig"); o && (*o)["Datas"].is_array())
            orders = int((*o)["Datas"].size());
    }
    // A bound of a rule as a number, with what it stands for; -1 when the tables do not say.
    std::pair<int, std::string> Bound(int value) const {
        // The named constants stand for counts taken from the tables; other values are the bound
        // itself. With 3 stars, kStarsPlusOne gives 4 and the text "4 (the milk-tea stars + 1)".
        // An unknown star count must stay -1, since adding 1 would turn it into a real bound of 0.
        switch (value) {
            case kBoxes:
                return {boxes, fmt::format("{} (the boxes of initBoxState)", boxes)};
            case kStarsPlusOne:
                return {stars < 0 ? -1 : stars + 1,
                        fmt::format("{} (the milk-tea stars + 1)", stars + 1)};
            case kOrders:
                return {orders, fmt::format("{} (the orders of OrdersConfig)", orders)};
            default:
                return {value, std::to_string(value)};
        }
    }

    // Every finding goes to errors, the list that stops the content from shipping; this checker
    // writes no warnings.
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
        // Grouping by name first lets one pass find the duplicates and the next look up each rule.
        // Outlets that no rule mentions are accepted, but a duplicate among them is still an
        // error.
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
            // With duplicates the first entry is checked, the same one OutletObject resolves.
            const json& info = *it->second.front();
            const std::string kind = info.value("ComponentType", "");
            // The declared type and the object are checked separately: an entry may state the
            // right ComponentType while its object lacks that component, or the reverse. A wrong
            // declaration therefore does not end the checks of this outlet.
            if (kind != rule.kind)
                Error(where,
                      fmt::format("outlet \"{}\" is a {}, not a {}", rule.name, kind, rule.kind));
            const json* object = Find(root, info.value("Object", ""));
            if (!object) {
                Error(where, fmt::format("outlet \"{}\" names no object", rule.name));
                continue;
            }
            // "GameObject" stands for the object itself and is not looked for among the
            // components, so resolving the path is enough for that kind.
            if (std::string(rule.kind) != "GameObject" && !Carries(*object, rule.kind))
                Error(where,
                      fmt::format("outlet \"{}\": its object has no {}", rule.name, rule.kind));
            if (rule.alsoCarries && !Carries(*object, rule.alsoCarries))
                Error(where, fmt::format("outlet \"{}\": its object also needs a {}", rule.name,
                                         rule.alsoCarries));
        }
    }

    void Items(const TemplateRule& rule, const json& root, const std::string& where) {
        const json* parent = OutletObject(root, root, rule.itemsUnder);
        if (!parent) return;  // reported as a missing outlet
        int count = 0;
        if (auto ch = parent->find("children"); ch != parent->end() && ch->is_array())
            for (auto& item : *ch) {
                // Children without an outlet list are not items: they are neither checked nor
                // counted, so other objects may sit beside the items.
                if (!item.is_object() || !OutletList(item)) continue;
                ++count;
                Outlets(item, root, where + ": " + rule.itemsUnder + "/" + item.value("name", ""),
                        rule.itemOutlets);
            }
        auto [want, what] = Bound(rule.items);
        // 0 in the rule means that no count is asked for, and a negative want means that the table
        // did not give one. Otherwise the count must match exactly, unlike the range in Group.
        if (rule.items != 0 && want >= 0 && count != want)
            Error(where, fmt::format("\"{}\" holds {} items with outlets, not {}", rule.itemsUnder,
                                     count, what));
    }

    // A list of objects on an outlet: each names an object carrying eachKind, and their count
    // lies in the rule's bounds.
    void Group(const json& owner, const json& root, const std::string& where,
               const GroupRule& rule) {
        const json* object = OutletObject(owner, root, rule.outlet);
        if (!object) return;  // reported as a missing outlet
        std::vector<const json*> entries;
        std::string what;
        // A rule with a component reads a list of object paths from that component's field; a rule
        // without one takes the outlet object's children. Both fill entries, which the bounds at
        // the end count.
        if (rule.component) {
            what = fmt::format("{}.{} of \"{}\"", rule.component, rule.field, rule.outlet);
            const json* list = Field(Component(*object, rule.component), rule.field);
            if (!list || !list->is_array()) {
                Error(where, fmt::format("{} is not a list", what));
                return;
            }
            for (auto& ref : *list) {
                const json* target = ref.is_string() ? Find(root, ref.get<std::string>()) : nullptr;
                // An empty string needs its own test because Find would resolve it to the root.
                // The get is reached only with a non-null target, which implies that ref is a
                // string.
                if (!target || ref.get<std::string>().empty()) {
                    Error(where, fmt::format("{}: entry {} names no object", what, ref.dump()));
                    continue;
                }
                // Entries that name no object were skipped above and do not count, while those of
                // the wrong kind do. A list of 5 with one broken path under a minimum of 5 thus
                // reports both the entry and "4 entries, at least 5".
                entries.push_back(target);
                // For UIOutlet the component alone is not enough: the target must also hold an
                // OutletInfos array.
                bool ok = std::string(rule.eachKind) == "UIOutlet"
                              ? OutletList(*target) != nullptr
                              : Carries(*target, rule.eachKind);
                if (!ok)
                    Error(where, fmt::format("{}: {} has no {}", what, ref.get<std::string>(),
                                             rule.eachKind));
            }
        } else {
            what = fmt::format("the children of \"{}\"", rule.outlet);
            if (auto ch = object->find("children"); ch != object->end() && ch->is_array())
                for (auto& child : *ch) {
                    if (!child.is_object()) continue;
                    entries.push_back(&child);
                    // In this form the wanted component sits on the first child of each entry, not
                    // on the entry itself. The order of the children therefore matters, and an
                    // entry without children is an error, though it still counts.
                    const json* first = nullptr;
                    if (auto gc = child.find("children");
                        gc != child.end() && gc->is_array() && !gc->empty())
                        first = &gc->front();
                    if (!first || !Carries(*first, rule.eachKind))
                        Error(where, fmt::format("{}: the first child of \"{}\" is not a {}", what,
                                                 child.value("name", ""), rule.eachKind));
                }
        }
        const int n = int(entries.size());
        auto [least, leastText] = Bound(rule.atLeast);
        auto [most, mostText] = Bound(rule.atMost);
        // A limit of 0 in the rule leaves that side open, and a count the tables could not give is
        // skipped. With 4 boxes as the upper limit, 5 entries report "5 entries, at most 4 (the
        // boxes of initBoxState)".
        if (rule.atLeast != 0 && least >= 0 && n < least)
            Error(where, fmt::format("{}: {} entries, at least {}", what, n, leastText));
        if (rule.atMost != 0 && most >= 0 && n > most)
            Error(where, fmt::format("{}: {} entries, at most {}", what, n, mostText));
    }

    void Rows(const TemplateRule& rule, const json& root, const std::string& where) {
        const json* list = OutletObject(root, root, rule.listOutlet);
        if (!list) return;  // reported as a missing outlet
        const json* item = Field(Component(*list, "DynamicList"), "prefabItem");
        const std::string ref = item && item->is_string() ? item->get<std::string>() : "";
        const json* row = ref.empty() ? nullptr : Find(root, ref);
        // The root is compared by address, because a path such as "." resolves to it although the
        // row must be an object below it.
        if (!row || row == &root) {
            Error(where, fmt::format("\"{}\": DynamicList.prefabItem {} names no row below the "
                                     "root",
                                     rule.listOutlet, ref.empty() ? "is not set, so it" : ref));
            return;
        }
        const std::string at = where + ": row " + ref;
        // The row has its own outlet list, but the paths in it still start at the template's root,
        // so both are passed on.
        Outlets(*row, root, at, rule.rowOutlets);
        for (auto& g : rule.rowGroups) Group(*row, root, at, g);
    }

    // The material file an outlet's image names (null when it names none the content has).
    std::optional<json> Material(const json& root, const std::string& where,
                                 const MaterialRule& rule) {
        const json* object = OutletObject(root, root, rule.outlet);
        if (!object) return std::nullopt;
        const json* ref = Field(Component(*object, "Image"), "material");
        if (!ref || !ref->is_string() || ref->get<std::string>().empty()) {
            Error(where, fmt::format("\"{}\": its image has no material", rule.outlet));
            return std::nullopt;
        }
        // The reference is turned into a bundle, an asset and a load kind, then looked up in the
        // plan; a failure at one step carries through as null to the single test below.
        auto loc = eng::paths::locate(ref->get<std::string>(), "material");
        const PlannedBundle* b = loc ? plan.bundleFor(loc->bundle) : nullptr;
        const PlannedAsset* a = b ? plan.find(*b, loc->asset, loc->loadKind) : nullptr;
        if (!a) return std::nullopt;  // the reference check reports it
        std::ifstream in(a->source, std::ios::binary);
        auto doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
        return doc;
    }

    void Materials(const TemplateRule& rule, const json& root, const std::string& where) {
        for (const MaterialRule& m : rule.materials) {
            auto doc = Material(root, where, m);
            if (!doc) continue;
            const std::string at = fmt::format("\"{}\": material", m.outlet);
            if (doc->value("effect", "") != m.effect)
                Error(where, fmt::format("{} has effect \"{}\", not \"{}\"", at,
                                         doc->value("effect", ""), m.effect));
            // Keywords are checked in one direction: each one the material sets must be in the
            // rule's list, but a listed keyword may be absent. For floats and vectors it is the
            // reverse: the listed ones must exist and extra ones are accepted.
            if (auto k = doc->find("keywords"); k != doc->end() && k->is_array())
                for (auto& word : *k)
                    if (!word.is_string() || std::none_of(m.keywords.begin(), m.keywords.end(),
                                                          [&](const char* w) { return word == w; }))
                        Error(where, fmt::format("{}: keyword {} is not one the code switches", at,
                                                 word.dump()));
            // Tests only that the name is there; the type and value of the property are not looked
            // at.
            auto has = [&](const char* group, const char* name) {
                auto g = doc->find(group);
                return g != doc->end() && g->is_object() && g->contains(name);
            };
            for (const char* f : m.floats)
                if (!has("floats", f))
                    Error(where, fmt::format("{} lacks the float \"{}\"", at, f));
            for (const char* v : m.vectors)
                if (!has("vectors", v))
                    Error(where, fmt::format("{} lacks the vector \"{}\"", at, v));
        }
    }

    void Clips(const TemplateRule& rule, const json& root, const std::string& where) {
        for (const ClipRule& c : rule.clips) {
            const json* object = OutletObject(root, root, c.outlet);
            if (!object) continue;
            // An object without a ClipPlayer, or without a clips array, leaves this set empty, so
            // every clip of the rule is then reported as missing.
            std::set<std::string> names;
            if (const json* list = Field(Component(*object, "ClipPlayer"), "clips");
                list && list->is_array())
                for (auto& ref : *list)
                    if (ref.is_string()) {
                        std::string r = ref.get<std::string>();
                        // A reference with '#' names a clip inside a file, and the part after it
                        // is the clip's name: "ui/panel#Open" gives "Open". Without one, the name
                        // comes from the path.
                        auto hash = r.find('#');
                        names.insert(hash == std::string::npos ? eng::paths::assetName(r)
                                                               : r.substr(hash + 1));
                    }
            for (const char* clip : c.clips)
                if (!names.contains(clip))
                    Error(where,
                          fmt::format("\"{}\": the clip player lacks clip \"{}\"", c.outlet, clip));
        }
    }

    void RootFields(const TemplateRule& rule, const json& root, const std::string& where) {
        for (const FieldRule& f : rule.rootFields) {
            // A rule without an outlet means a component on the root itself.
            const json* owner = f.outlet ? OutletObject(root, root, f.outlet) : &root;
            if (!owner) continue;  // reported as a missing outlet
            const json* comp = Component(*owner, f.component);
            if (!comp) {
                Error(where, fmt::format("{} has no {}",
                                         f.outlet ? fmt::format("\"{}\"", f.outlet) : "the root",
                                         f.component));
                continue;
            }
            const json* ref = Field(comp, f.field);
            const std::string path = ref && ref->is_string() ? ref->get<std::string>() : "";
            const json* object = path.empty() ? nullptr : Find(root, path);
            // A field that is unset, is not a string or leads back to the root gets the same
            // message, so the object has to lie below the root.
            if (!object || object == &root)
                Error(where, fmt::format("{}.{} names no object", f.component, f.field));
            else if (std::string(f.kind) != "GameObject" && !Carries(*object, f.kind))
                Error(where,
                      fmt::format("{}.{}: \"{}\" has no {}", f.component, f.field, path, f.kind));
        }
    }

    void Check(const TemplateRule& rule) {
        const PlannedAsset* asset = nullptr;
        // Built-in templates are found by kind and full path in the plan's builtin list; the
        // others through the bundle derived from the path, by its last component.
        if (rule.builtin) {
            for (auto& a : plan.builtin.assets)
                if (a.kind == "template" && a.name == rule.path) asset = &a;
        } else if (const PlannedBundle* b = plan.bundleFor(eng::paths::templateBundle(rule.path))) {
            asset = plan.find(*b, eng::paths::lastComponent(rule.path), "template");
        }
        if (!asset) {
            // Without an asset there is no source path to report, so the place is built from the
            // rule.
            Error(fmt::format("{}/templates/{}.json", rule.builtin ? "builtin" : "bundles",
                              rule.path),
                  "the template is missing");
            return;
        }
        const std::string where = fs::relative(asset->source, contentDir).generic_string();
        std::ifstream in(asset->source, std::ios::binary);
        auto root = json::parse(in, nullptr, false);
        if (root.is_discarded() || !root.is_object()) return;  // the reading checks report it
        // This has to report the outlets that do not resolve, since Items, Rows, Group, Material,
        // Clips and RootFields return or move on without a message. An outlet used by one of those
        // rules should therefore also be listed in rule.outlets.
        if (!rule.outlets.empty()) Outlets(root, root, where, rule.outlets);
        if (rule.itemsUnder) Items(rule, root, where);
        if (rule.listOutlet) Rows(rule, root, where);
        for (auto& g : rule.groups) Group(root, root, where, g);
        Materials(rule, root, where);
        Clips(rule, root, where);
        RootFields(rule, root, where);
        // Only direct children of the root count here; a child of that name deeper down does not
        // satisfy the rule.
        for (const char* child : rule.rootChildren)
            if (!Child(root, child))
                Error(where, fmt::format("the root has no child \"{}\"", child));
        for (const char* type : rule.rootComponents)
            if (!Component(root, type))
                Error(where, fmt::format("the root has no component \"{}\"", type));
        const std::string name = eng::paths::lastComponent(rule.path);
        if (rule.rootNamedAsPath && root.value("name", "") != name)
            Error(where, fmt::format("the root is named \"{}\", not \"{}\" (the code finds "
                                     "the instance by that name)",
                                     root.value("name", ""), name));
    }

    void Run() {
        const PlannedBundle* config = plan.bundleFor(eng::paths::genericBundle("data/config"));
        // The milk-tea table marks the content as the game's. Without it no template is checked,
        // so other content is not reported for lacking the game's templates.
        if (!config || !plan.find(*config, "MilkTeaConfig", "text")) return;  // not the game's
        // Must run before the first Check: with the counts still at -1, the bounds taken from the
        // tables would be skipped without a message.
        ReadCounts();
        for (const TemplateRule& rule : GameTemplateRules()) Check(rule);
    }
};

}  // namespace

// Adds to the report without clearing it, so findings already in it stay. The checker is a
// temporary that lives only for this call.
void checkGameTemplates(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    TemplateChecker{plan, contentDir, report}.Run();
}

}  // namespace packer
