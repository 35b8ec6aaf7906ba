// The ranking's start: InitAreas replays every minute since midnight; at 23:59 with the
// authored tables (34 areas, six bands) that is the day's whole simulation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/global/random_helper.h"
#include "framework/media/time/local_clock.h"
#include "game/play/ranking/rank_control.h"

namespace {

namespace fs = std::filesystem;

// Gives a table's "Datas" value, or the whole document when that key is absent. The four parent
// steps go from out up through content, the preset and build to the source root, so they depend on
// that folder depth.
nlohmann::json Table(const char* name) {
    // The build's content folder is <source>/build/<preset>/content/out.
    fs::path source =
        fs::path(GF_GAME_CONTENT_DIR).parent_path().parent_path().parent_path().parent_path();
    std::ifstream in(source / "content/bundles/tables/data/config" / (std::string(name) + ".json"));
    // With exceptions turned off, a missing or malformed file gives a discarded value. That is not
    // an object, so it is returned as it stands.
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("Datas") ? j["Datas"] : j;
}

// Fills the shared ConfigMgr instance. Both dictionaries are cleared first so that rows from an
// earlier load cannot mix with these.
void LoadAuthoredTables() {
    auto& t = gf::ConfigMgr::Instance();
    t.dicRankCountry.Clear();
    for (const auto& r : Table("RankCountryConfig")) {
        gf::RankCountryConfig row;
        row.id = r["id"];
        row.countryCode = r["countryCode"];
        row.countryName = r["countryName"];
        row.rankIndex = r["rankIndex"];
        row.weightRag = r["weightRag"].get<std::vector<int>>();
        t.dicRankCountry.TryAdd(row.id, row);
    }
    t.dicRefreshTimeRule.Clear();
    for (const auto& r : Table("RefreshTimeRuleConfig")) {
        gf::RefreshTimeRuleConfig row;
        row.id = r["id"];
        row.refreshTimeRange = r["refreshTimeRange"].get<std::vector<int>>();
        row.upValueRange = r["upValueRange"].get<std::vector<int>>();
        t.dicRefreshTimeRule.TryAdd(row.id, row);
    }
    t.settingConfig = gf::SettingConfig{};
    // This table is indexed by key, not walked row by row like the two above, so its data has to
    // be an object.
    t.settingConfig->passParem = Table("SettingConfig")["passParem"].get<std::vector<int>>();
}

void BM_InitAreasAt2359(benchmark::State& state) {
    gf::CLog::SetIsShowLog(false);
    LoadAuthoredTables();
    // The clock is frozen at 23:59:30, 1439 full minutes after midnight, so each iteration starts
    // from the same time of day however long the run takes.
    auto at = gf::LocalClock::FromCivil(2026, 3, 7, 23, 59, 30);
    gf::LocalClock::SetSource([at] { return at; });
    // Seeded once before the loop, not per iteration.
    gf::RandomHelper::Seed(1);
    game::RankControl& rank = game::RankControl::I();
    for (auto _ : state) {
        rank.InitAreas();
        benchmark::DoNotOptimize(rank.curTotalPassNum);
    }
    state.counters["areas"] = double(rank.AreaCount());
    state.counters["challenges"] = double(rank.curChallNum);
    // Drops the fixed clock so that it does not outlast this benchmark.
    gf::LocalClock::SetSource({});
}
BENCHMARK(BM_InitAreasAt2359)->Unit(benchmark::kMicrosecond);

}  // namespace
