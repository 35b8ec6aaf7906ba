// Whole levels from order 1 over K seeds (GF_AUTOPLAY_SEEDS, default 16), in pure play and with
// the rescue budget: a win-rate table per order row and per milk tea, written as markdown and
// CSV into the build folder. A hang fails the run at once; an order row that wins less than the
// threshold with the rescue budget fails it at the end. Under the sanitizers two seeds only
// check that the levels play through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <fmt/format.h>

#include "framework/data/json.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/board/box_data.h"
#include "game/play/board/box_manager.h"
#include "game/play/level/level_control.h"
#include "game/play/level/level_data.h"
#include "game/play/level/level_manager.h"
#include "tests/game/autoplay/bot.h"
#include "tests/game/autoplay/preset.h"

namespace game::autoplay {
namespace {

using test::GameRun;
using test::TempDir;

// The sanitizer build plays many times slower (no optimisation, every access checked): there a
// couple of seeds check that whole levels play through without a fault or a hang, and the
// win-rate thresholds, which need the full count, are the ordinary build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

int Seeds() {
    if (const char* v = std::getenv("GF_AUTOPLAY_SEEDS")) {
        int n = std::atoi(v);
        if (n > 0) return n;
    }
    return kSanitized ? 2 : 16;
}

std::string Tail(const std::vector<std::string>& transcript, std::size_t n = 12) {
    std::string s;
    for (std::size_t i = transcript.size() > n ? transcript.size() - n : 0; i < transcript.size();
         ++i)
        s += " " + transcript[i] + ";";
    return s;
}

// Every order row, played with the rescue budget, wins at least this share of the runs that
// reach it; below it the content is too hard for a player who takes the offers.
constexpr double kRescueWinRateMin = 0.8;

struct Tally {
    int reached = 0, won = 0;
    double Rate() const { return reached ? double(won) / reached : 0.0; }
};

// The folders can be moved for trials of other tables (GF_CONTENT_DIR then points at their pack).
std::filesystem::path EnvPath(const char* name, const std::filesystem::path& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : fallback;
}

std::filesystem::path TablesDir() {
    return EnvPath("GF_AUTOPLAY_TABLES",
                   std::filesystem::path(GF_TEST_DATA_DIR).parent_path().parent_path() /
                       "content/bundles/tables/data/config");
}

std::filesystem::path OutDir() {
    return EnvPath("GF_AUTOPLAY_OUT", std::filesystem::path(GF_BUILD_DIR) / "autoplay");
}

gf::JsonTree Table(const std::string& name) {
    std::ifstream in(TablesDir() / (name + ".json"));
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

// One pass of whole levels and direct starts under one budget.
struct Pass {
    std::map<int, Tally> rows, teas, direct;
    std::map<std::string, int> ends;
};

void Tally1(std::map<int, Tally>& rows, std::map<int, Tally>& teas, const LevelResult& r) {
    for (int order = 1; order <= int(r.milkTeas.size()); ++order) {
        if (order > r.ordersServed + 1) break;
        bool won = order <= r.ordersServed;
        int tea = r.milkTeas[std::size_t(order - 1)];
        ++rows[order].reached;
        ++teas[tea].reached;
        rows[order].won += won;
        teas[tea].won += won;
    }
}

std::string Cell(const std::map<int, Tally>& m, int key) {
    auto it = m.find(key);
    if (it == m.end()) return "- | - | -";
    return fmt::format("{} | {} | {:.2f}", it->second.reached, it->second.won, it->second.Rate());
}

void Write(const Pass& pure, const Pass& rescue, int seeds, const Budget& budget,
           const std::string& stem, const std::string& levels) {
    auto dir = OutDir();
    std::filesystem::create_directories(dir);
    std::ofstream md(dir / (stem + ".md")), csv(dir / (stem + ".csv"));
    md << fmt::format(
        "# Autoplay of {} over {} seeds\n\nPure play: no tools, no videos. Rescue: {} uses of each "
        "tool and {} videos for each offer (order reward, extra cards, clear) per level; every "
        "order row must win at least {:.2f} of its runs with it.\n\n",
        levels, seeds, budget.tools, budget.videos, kRescueWinRateMin);
    for (auto& [end, n] : pure.ends) md << fmt::format("- pure, {}: {}\n", end, n);
    for (auto& [end, n] : rescue.ends) md << fmt::format("- rescue, {}: {}\n", end, n);
    md << "\n| order row | pure runs | won | rate | rescue runs | won | rate |\n"
          "|---|---|---|---|---|---|---|\n";
    csv << "pass,kind,id,runs,won,rate\n";
    for (const auto& [pass, name] : {std::pair{&pure, "pure"}, std::pair{&rescue, "rescue"}}) {
        for (auto& [row, t] : pass->rows)
            csv << fmt::format("{},order,{},{},{},{:.3f}\n", name, row, t.reached, t.won, t.Rate());
        for (auto& [tea, t] : pass->teas)
            csv << fmt::format("{},milktea,{},{},{},{:.3f}\n", name, tea, t.reached, t.won,
                               t.Rate());
        for (auto& [tea, t] : pass->direct)
            csv << fmt::format("{},direct,{},{},{},{:.3f}\n", name, tea, t.reached, t.won,
                               t.Rate());
    }
    for (auto& [row, t] : rescue.rows)
        md << fmt::format("| {} | {} | {} |\n", row, Cell(pure.rows, row), Cell(rescue.rows, row));
    md << "\n| milk tea | pure runs | won | rate | direct | rescue runs | won | rate | direct |\n"
          "|---|---|---|---|---|---|---|---|---|\n";
    std::set<int> ids;
    for (const Pass* pass : {&pure, &rescue}) {
        for (auto& [tea, t] : pass->teas) ids.insert(tea);
        for (auto& [tea, t] : pass->direct) ids.insert(tea);
    }
    auto direct = [](const Pass& pass, int tea) -> std::string {
        auto d = pass.direct.find(tea);
        return d == pass.direct.end() ? "-" : d->second.won ? "won" : "lost";
    };
    for (int tea : ids)
        md << fmt::format("| {} | {} | {} | {} | {} |\n", tea, Cell(pure.teas, tea),
                          direct(pure, tea), Cell(rescue.teas, tea), direct(rescue, tea));
}

// Every run that did not win, with its last board and decisions, goes to a file beside the table.
std::ofstream LossFile(const std::string& name) {
    std::filesystem::create_directories(OutDir());
    return std::ofstream(OutDir() / name);
}

void NoteLoss(std::ofstream& losses, const std::string& what, const LevelResult& r,
              const Bot& bot) {
    if (r.end == End::Win) return;
    losses << fmt::format(
                  "== {}: {} after {} orders; {} moves, {} deals, {} cups, {} trashes, {} "
                  "tools, {} videos\n{}\nlast decisions:{}\n\n",
                  what, EndName(r.end), r.ordersServed, r.moves, r.deals, r.cups, r.trashes,
                  r.tools, r.videos, r.dump, Tail(bot.transcript, 60))
           << std::flush;
}

// A save whose first level is complete: the next start deals a new level under the kind limit
// of the levels after the first.
bool WriteLaterLevelSave(const std::filesystem::path& dir, std::string& why) {
    return EditSave(
        dir,
        [](BoxData&, LevelData& level) {
            level.isComLevel = true;
            level.isComFirstLevle = true;
        },
        why);
}

enum class Levels { First, Later };

// Whole levels from order 1, one per seed.
void PlayLevels(Pass& pass, int seeds, const Budget& budget, Levels levels, std::ofstream& losses) {
    const std::string name = budget.tools || budget.videos ? "rescue" : "pure";
    for (int seed = 1; seed <= seeds; ++seed) {
        TempDir dir("winrate");
        if (levels == Levels::Later) {
            std::string why;
            ASSERT_TRUE(WriteLaterLevelSave(dir.path, why)) << why;
        }
        GameRun run(dir.path, false, std::uint64_t(seed));
        Bot bot(run, budget);
        LevelResult r = bot.PlayFreshLevel();
        ASSERT_NE(r.end, End::Hang) << "seed " << seed << "\n"
                                    << r.dump << "\nlast decisions:" << Tail(bot.transcript);
        if (levels == Levels::Later) {
            ASSERT_TRUE(LevelControl::I().isComFirstLevel())
                << "the later level's save did not take";
        }
        ++pass.ends[EndName(r.end)];
        NoteLoss(losses, fmt::format("{} seed {}", name, seed), r, bot);
        Tally1(pass.rows, pass.teas, r);
    }
}

// Every milk tea once, started directly at its first row.
void PlayDirectStarts(Pass& pass, const Budget& budget, std::ofstream& losses) {
    const std::string name = budget.tools || budget.videos ? "rescue" : "pure";
    for (const DirectStart& d : DirectStarts()) {
        TempDir dir("direct");
        std::string why;
        ASSERT_TRUE(WritePreset(dir.path, d.preset, why)) << why;
        GameRun run(dir.path, false, std::uint64_t(d.milkTea));
        Bot bot(run, budget);
        bot.stopAfterOrders = 1;
        LevelResult r = bot.PlayFreshLevel();
        ASSERT_NE(r.end, End::Hang) << "milk tea " << d.milkTea << "\n" << r.dump;
        NoteLoss(losses, fmt::format("{} direct {} at row {}", name, d.milkTea, d.row), r, bot);
        ++pass.direct[d.milkTea].reached;
        pass.direct[d.milkTea].won += r.end == End::Win;
    }
}

void ExpectEveryRowWon(const Pass& rescue, const std::string& lossFile) {
    // The table is held here: a loop over a member of the returned temporary would walk
    // freed memory and check nothing.
    const gf::JsonTree orders = Table("OrdersConfig");
    for (auto& row : orders.at("Datas")) {
        const int id = row["id"].get<int>();
        auto it = rescue.rows.find(id);
        const Tally t = it == rescue.rows.end() ? Tally{} : it->second;
        EXPECT_GT(t.reached, 0) << "no run reached order row " << id;
        EXPECT_GE(t.Rate(), kRescueWinRateMin)
            << "order row " << id << " won " << t.won << " of " << t.reached
            << " runs with the rescue budget (the lost runs: " << (OutDir() / lossFile).string()
            << ")";
    }
}

TEST(WinRates, WholeLevelsOverSeeds) {
    const int seeds = Seeds();
    const Budget rescueBudget;
    auto losses = LossFile("losses.txt");
    Pass pure, rescue;
    PlayLevels(pure, seeds, Budget{0, 0}, Levels::First, losses);
    if (!kSanitized) PlayDirectStarts(pure, Budget{0, 0}, losses);
    PlayLevels(rescue, seeds, rescueBudget, Levels::First, losses);
    if (kSanitized) return;
    PlayDirectStarts(rescue, rescueBudget, losses);
    Write(pure, rescue, seeds, rescueBudget, "win_rates", "the first level");
    EXPECT_EQ(rescue.direct.size(), Table("MilkTeaConfig")["Datas"].size());
    ExpectEveryRowWon(rescue, "losses.txt");
}

// The levels after the first deal under their own kind limit; a player spends most of the game
// there, so they are held to the same threshold (rescue budget only, to keep the run short).
TEST(WinRates, LaterLevelsWithTheRescueBudget) {
    const int seeds = Seeds();
    const Budget rescueBudget;
    auto losses = LossFile("losses_later.txt");
    Pass none, rescue;
    PlayLevels(rescue, seeds, rescueBudget, Levels::Later, losses);
    if (kSanitized) return;
    Write(none, rescue, seeds, rescueBudget, "win_rates_later", "the levels after the first");
    ExpectEveryRowWon(rescue, "losses_later.txt");
}

}  // namespace
}  // namespace game::autoplay
