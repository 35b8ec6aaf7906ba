/*
 * Times making a tree of 200 objects in two ways: from a JSON template, and by copying a live tree
 * made from that same template. Both register the component type with the player before
 * instantiating, since the template refers to it by the string "Tagged". Each pass destroys what
 * it made, so the scene does not grow as iterations add up.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace {

class Tagged : public eng::Component {
    ENG_COMPONENT(Tagged)
public:
    float value = 0;
    eng::Ref<eng::Object> link;
    void fields(eng::Fields& f) override {
        f.field("value", value);
        f.field("link", link);
    }
};

// 200 objects: a root, 18 rows of 10 cells (each cell's component points at its row), a footer.
nlohmann::json makeTemplate() {
    nlohmann::json root = {{"name", "Grid"}, {"children", nlohmann::json::array()}};
    for (int r = 0; r < 18; ++r) {
        nlohmann::json row = {{"name", "Row" + std::to_string(r)}, {"children", nlohmann::json::array()}};
        // Cell names repeat in every row but row names do not, so a link such as "Row3" matches a
        // single object in the template.
        for (int c = 0; c < 10; ++c)
            row["children"].push_back({{"name", "Cell" + std::to_string(c)},
                                       {"components", {{{"type", "Tagged"}, {"fields", {{"value", c}, {"link", "Row" + std::to_string(r)}}}}}}});
        root["children"].push_back(row);
    }
    root["children"].push_back({{"name", "Footer"}});
    return root;
}

void InstantiateTemplateOf200Objects(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::Player player({.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false});
    player.components().add<Tagged>();
    eng::TemplateAsset t;
    t.data = makeTemplate();
    for (auto _ : state) {
        auto o = eng::instantiate(t);
        // Destruction falls inside the timed loop, so the figure covers making and destroying the
        // tree.
        eng::destroyNow(o.get());
    }
}
BENCHMARK(InstantiateTemplateOf200Objects)->Unit(benchmark::kMicrosecond);

void CopyLiveObjectOf200Objects(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::Player player({.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false});
    player.components().add<Tagged>();
    eng::TemplateAsset t;
    t.data = makeTemplate();
    // Made once before timing and kept as the source of every copy; the template is not used again
    // in the loop.
    auto original = eng::instantiate(t);
    for (auto _ : state) {
        auto o = eng::instantiate(*original);
        eng::destroyNow(o.get());
    }
}
BENCHMARK(CopyLiveObjectOf200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
