/*
 * Walks the object trees of templates and scenes and reports each sorting layer name the renderer
 * does not list. checkSortingLayers fetches the names once, then visits the bundles' assets and
 * the built-in ones, which the plan keeps apart. Each document gets its own LayerChecker, whose
 * Object descends through the children and writes to the shared report.
 */
#include "tools/packer/layer_check.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/sorting.h"

namespace packer {

namespace {

using json = nlohmann::json;

// The layer list and the report are borrowed and must outlive the checker; file is used only in
// messages.
struct LayerChecker {
    const std::vector<std::string>& layers;
    TableReport& report;
    std::string file;

    // Recursion ends past depth 64, so objects nested deeper are not looked at. An empty path
    // means a template's top object, which then starts the path with its own name, as in
    // "Card/Icon".
    void Object(const json& node, const std::string& path, int depth) {
        if (depth > 64 || !node.is_object()) return;
        const std::string at = path.empty() ? node.value("name", "") : path;
        if (auto c = node.find("components"); c != node.end() && c->is_array())
            for (auto& comp : *c) {
                if (!comp.is_object()) continue;
                auto f = comp.find("fields");
                if (f == comp.end() || !f->is_object()) continue;
                // The field is checked on whatever component carries it, without regard to the
                // type. A missing or empty name is accepted.
                auto layer = f->find("sortingLayerName");
                if (layer == f->end() || !layer->is_string() || layer->get<std::string>().empty())
                    continue;
                if (std::find(layers.begin(), layers.end(), layer->get<std::string>()) ==
                    layers.end())
                    report.errors.push_back(fmt::format(
                        "{}: {}: {}.sortingLayerName \"{}\" is not a sorting layer ({})", file, at,
                        comp.value("type", ""), layer->get<std::string>(),
                        fmt::join(layers, ", ")));
            }
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (auto& child : *ch)
                if (child.is_object()) Object(child, at + "/" + child.value("name", ""), depth + 1);
    }
};

}  // namespace

void checkSortingLayers(const Plan& plan, const fs::path& contentDir, TableReport& report) {
    const std::vector<std::string> layers = eng::SortingLayers().names();
    auto visit = [&](const PlannedAsset& a) {
        if (a.kind != "template" && a.kind != "scene") return;
        std::ifstream in(a.source, std::ios::binary);
        auto doc = json::parse(in, nullptr, false);
        if (doc.is_discarded()) return;  // the reading checks report it
        LayerChecker c{layers, report, fs::relative(a.source, contentDir).generic_string()};
        // A template document is itself the top object, while a scene lists its objects under
        // "roots"; a scene without that array is passed over.
        if (a.kind == "template") {
            c.Object(doc, "", 0);
        } else if (auto roots = doc.find("roots"); roots != doc.end() && roots->is_array()) {
            for (auto& r : *roots)
                if (r.is_object()) c.Object(r, r.value("name", ""), 0);
        }
    };
    for (auto& [name, b] : plan.bundles)
        for (auto& a : b.assets) visit(a);
    for (auto& a : plan.builtin.assets) visit(a);
}

}  // namespace packer
