// Whole levels from order 1 over K seeds (GF_AUTOPLAY_SEEDS, default 24): a win-rate table per
// order row and per milk tea, written as markdown and CSV into the build folder. A hang fails
// the run at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "framework/data/json.h"
#include "tests/game/autoplay/bot.h"
#include "tests/game/autoplay/preset.h"

namespace game::autoplay {
namespace {

using test::GameRun;
using test::TempDir;

int Seeds() {
    if (const char* v = std::getenv("GF_AUTOPLAY_SEEDS")) {
        int n = std::atoi(v);
        if (n > 0) return n;
    }
    return 24;
}

std::string Tail(const std::vector<std::string>& transcript) {
    std::string s;
    for (std::size_t i = transcript.size() > 12 ? transcript.size() - 12 : 0; i < transcript.size();
         ++i)
        s += " " + transcript[i] + ";";
    return s;
}

struct Tally {
    int reached = 0, won = 0;
    double Rate() const { return reached ? double(won) / reached : 0.0; }
};

const std::filesystem::path kTables =
    std::filesystem::path(GF_TEST_DATA_DIR).parent_path().parent_path() /
    "content/bundles/tables/data/config";

gf::JsonTree Table(const std::string& name) {
    std::ifstream in(kTables / (name + ".json"));
    return gf::JsonTree::parse(in);
}

// One direct start per milk tea: the first order row that draws its star, fresh open boxes,
// the level's starting stock; won when that order is served.
struct DirectStart {
    int milkTea = 0, row = 0;
    Preset preset;
};

std::vector<DirectStart> DirectStarts() {
    auto setting = Table("SettingConfig");
    auto orders = Table("OrdersConfig")["Datas"];
    std::vector<DirectStart> starts;
    const auto teas = Table("MilkTeaConfig");
    for (auto& tea : teas["Datas"]) {
        int id = tea["id"].get<int>(), star = tea["startRank"].get<int>();
        int row = 0;
        for (auto& o : orders) {
            for (auto& w : o["starWeight"]) {
                auto text = w.get<std::string>();
                auto us = text.find('_');
                if (std::stoi(text.substr(0, us)) == star && std::stoi(text.substr(us + 1)) > 0)
                    row = o["id"].get<int>();
            }
            if (row) break;
        }
        if (!row) continue;  // the table check warns about a star no order draws
        DirectStart d{id, row, {}};
        for (auto& code : setting["initBoxState"]) {
            int c = code.get<int>();
            d.preset.boxes.push_back(c == 0 || (c > 0 && c < row) ? "1_" : "0_");
        }
        d.preset.stock = setting["perLevelWaitCardNum"].get<int>();
        d.preset.order = row;
        for (int i = 1; i <= int(orders.size()); ++i)
            d.preset.orders.push_back(std::to_string(i == row ? id : 1001));
        starts.push_back(std::move(d));
    }
    return starts;
}

void Write(const std::map<int, Tally>& rows, const std::map<int, Tally>& teas,
           const std::map<std::string, int>& ends, int seeds, const std::map<int, Tally>& direct) {
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "autoplay";
    std::filesystem::create_directories(dir);
    std::ofstream md(dir / "win_rates.md"), csv(dir / "win_rates.csv");
    md << fmt::format("# Autoplay over {} seeds (pure play)\n\n", seeds);
    for (auto& [end, n] : ends) md << fmt::format("- {}: {}\n", end, n);
    md << "\n| order row | runs reaching it | served | win rate |\n|---|---|---|---|\n";
    csv << "kind,id,runs,won,rate\n";
    for (auto& [row, t] : rows) {
        md << fmt::format("| {} | {} | {} | {:.2f} |\n", row, t.reached, t.won, t.Rate());
        csv << fmt::format("order,{},{},{},{:.3f}\n", row, t.reached, t.won, t.Rate());
    }
    md << "\n| milk tea | runs in whole levels | served | win rate | direct start |\n"
          "|---|---|---|---|---|\n";
    std::map<int, Tally> all = teas;
    for (auto& [tea, t] : direct) all[tea];
    for (auto& [tea, t] : all) {
        auto d = direct.find(tea);
        std::string start = d == direct.end() ? "-" : d->second.won ? "won" : "lost";
        md << fmt::format("| {} | {} | {} | {:.2f} | {} |\n", tea, t.reached, t.won, t.Rate(),
                          start);
        csv << fmt::format("milktea,{},{},{},{:.3f}\n", tea, t.reached, t.won, t.Rate());
        if (d != direct.end())
            csv << fmt::format("direct,{},{},{},{:.3f}\n", tea, d->second.reached, d->second.won,
                               d->second.Rate());
    }
}

TEST(WinRates, WholeLevelsOverSeeds) {
    const int seeds = Seeds();
    std::map<int, Tally> rows, teas;
    std::map<std::string, int> ends;
    for (int seed = 1; seed <= seeds; ++seed) {
        TempDir dir("winrate");
        GameRun run(dir.path, false, std::uint64_t(seed));
        Bot bot(run);
        LevelResult r = bot.PlayFreshLevel();
        ASSERT_NE(r.end, End::Hang) << "seed " << seed << "\n"
                                    << r.dump << "\nlast decisions:" << Tail(bot.transcript);
        ++ends[EndName(r.end)];
        for (int order = 1; order <= int(r.milkTeas.size()); ++order) {
            if (order > r.ordersServed + 1) break;
            bool won = order <= r.ordersServed;
            ++rows[order].reached;
            ++teas[r.milkTeas[std::size_t(order - 1)]].reached;
            if (won) {
                ++rows[order].won;
                ++teas[r.milkTeas[std::size_t(order - 1)]].won;
            }
        }
    }
    // Every milk tea once, started directly at its first row.
    std::map<int, Tally> direct;
    for (const DirectStart& d : DirectStarts()) {
        TempDir dir("direct");
        std::string why;
        ASSERT_TRUE(WritePreset(dir.path, d.preset, why)) << why;
        GameRun run(dir.path, false, std::uint64_t(d.milkTea));
        Bot bot(run);
        bot.stopAfterOrders = 1;
        LevelResult r = bot.PlayFreshLevel();
        ASSERT_NE(r.end, End::Hang) << "milk tea " << d.milkTea << "\n" << r.dump;
        ++direct[d.milkTea].reached;
        if (r.end == End::Win) ++direct[d.milkTea].won;
    }
    Write(rows, teas, ends, seeds, direct);
    EXPECT_GT(rows[1].reached, 0);
    EXPECT_EQ(direct.size(), Table("MilkTeaConfig")["Datas"].size());
}

}  // namespace
}  // namespace game::autoplay
