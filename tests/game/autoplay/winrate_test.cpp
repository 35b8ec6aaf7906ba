// Whole levels from order 1 over K seeds (GF_AUTOPLAY_SEEDS, default 24): a win-rate table per
// order row and per milk tea, written as markdown and CSV into the build folder. A hang fails
// the run at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "tests/game/autoplay/bot.h"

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

void Write(const std::map<int, Tally>& rows, const std::map<int, Tally>& teas,
           const std::map<std::string, int>& ends, int seeds) {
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
    md << "\n| milk tea | runs | served | win rate |\n|---|---|---|---|\n";
    for (auto& [tea, t] : teas) {
        md << fmt::format("| {} | {} | {} | {:.2f} |\n", tea, t.reached, t.won, t.Rate());
        csv << fmt::format("milktea,{},{},{},{:.3f}\n", tea, t.reached, t.won, t.Rate());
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
    Write(rows, teas, ends, seeds);
    EXPECT_GT(rows[1].reached, 0);
}

}  // namespace
}  // namespace game::autoplay
