// Every saved file of a folder with a level in progress, damaged five ways: the game starts, one
// line names the file, the bad file is kept aside, and the level resumes on exactly the board
// that was saved last (the board's two records each hold the other, so one damaged half loses
// nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kSeed = 33;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder played into a level: a deal and several moves, saved as the game saves at its end.
struct SavedLevel {
    fs::path dir = fs::path(::testing::TempDir()) / "damaged-saves-template";
    std::string board;            // the board as the last save holds it
    std::vector<fs::path> files;  // every saved file, relative to dir

    SavedLevel() {
        fs::remove_all(dir);
        {
            GameRun run(dir, false, kSeed);
            ScriptedPlayer player(run);
            if (run.RunToStartMenu() < 0) return;
            run.StartMenu()->OnStartClick();
            if (!player.Settle()) return;
            GameControl::I()->PutCards(true);
            for (int step = 0; step < 8; ++step) {
                if (!player.Settle()) return;
                if (player.Act() == ScriptedPlayer::Action::None) break;
            }
            if (!player.SettleBoard()) return;
            board = BoardSnapshot();
            // The player leaves the game: the focus loss saves the settings too.
            run.player->app().setFocus(false);
        }
        // The game's files; the simulated phone's own journal of reports is not the game's.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() != ".log" &&
                e.path().filename() != "device-reports.jsonl")
                files.push_back(fs::relative(e.path(), dir));
        std::sort(files.begin(), files.end());
    }
    ~SavedLevel() { fs::remove_all(dir); }
};

const SavedLevel& Saved() {
    static const SavedLevel saved;
    return saved;
}

enum class Damage { Truncate, FlipFirstByte, Garbage, Empty, Folder };

const char* Name(Damage d) {
    switch (d) {
        case Damage::Truncate:
            return "truncated";
        case Damage::FlipFirstByte:
            return "first byte flipped";
        case Damage::Garbage:
            return "\"[}\"";
        case Damage::Empty:
            return "empty";
        case Damage::Folder:
            return "a folder in its place";
    }
    return "?";
}

// Damages the file; answers what a kept-aside copy must hold ("" for a folder).
std::string Apply(Damage d, const fs::path& file) {
    std::string bytes = ReadAll(file);
    switch (d) {
        case Damage::Truncate:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::FlipFirstByte:
            if (!bytes.empty()) bytes[0] = char(~bytes[0]);
            break;
        case Damage::Garbage:
            bytes = "[}";
            break;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Folder:
            fs::remove(file);
            fs::create_directories(file);
            WriteAll(file / "inside.txt", "x");
            return {};
    }
    WriteAll(file, bytes);
    return bytes;
}

// The copies kept beside a file.
std::vector<fs::path> KeptAside(const fs::path& file) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            out.push_back(e.path());
    return out;
}

// The name a log line gives the file by: its data key for a data manager, else its file name.
std::string NameInLog(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.ends_with("Manager.txt")) return "[" + name.substr(0, name.size() - 4) + "]";
    return name;
}

// Starts on the folder, goes on with the saved level; the board it resumes with.
std::string Resume(GameRun& run, std::string& cardsCheck) {
    EXPECT_GT(run.RunToStartMenu(), 0);
    run.StartMenu()->OnStartClick();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    std::shared_ptr<MainMenu::LevelTipsUI> tips;
    run.RunUntil([&] { return (tips = ui->GetUI<MainMenu::LevelTipsUI>()) && tips->isInstance; },
                 300);
    if (tips && tips->isInstance) tips->OnGoOnClick();
    ScriptedPlayer player(run);
    EXPECT_TRUE(player.SettleBoard()) << player.Why();
    cardsCheck = CardsAgainstSavedLists();
    return BoardSnapshot();
}

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsKeptAsideNamedOnceAndTheLevelResumesWhole) {
    const SavedLevel& saved = Saved();
    ASSERT_FALSE(saved.board.empty()) << "the level was not played";
    std::string listed;
    for (const auto& f : saved.files) listed += f.string() + " ";
    ASSERT_GE(saved.files.size(), 9u)
        << "six managers, the settings, the preferences, the SDK's cache: " << listed;
    const Damage damage = GetParam();
    for (const fs::path& relative : saved.files) {
        SCOPED_TRACE(relative.string() + ", " + Name(damage));
        TempDir dir(std::string("damaged-") + relative.filename().string() +
                    std::to_string(int(damage)));
        fs::copy(saved.dir, dir.path, fs::copy_options::recursive);
        const fs::path file = dir.path / relative;
        const std::string bad = Apply(damage, file);
        {
            GameRun run(dir.path, false, kSeed);
            std::string cards;
            EXPECT_EQ(Resume(run, cards), saved.board);
            EXPECT_EQ(cards, "");
            // One line names the file; the only other line allowed says which half of the
            // board's pair the level was taken from.
            int naming = 0;
            for (const auto& line : run.Problems()) {
                if (line.find(NameInLog(file)) != std::string::npos)
                    ++naming;
                else
                    EXPECT_NE(line.find("使用"), std::string::npos) << line;
            }
            EXPECT_EQ(naming, 1);
            auto kept = KeptAside(file);
            ASSERT_EQ(kept.size(), 1u);
            if (damage == Damage::Folder)
                EXPECT_TRUE(fs::is_regular_file(kept[0] / "inside.txt"));
            else
                EXPECT_EQ(ReadAll(kept[0]), bad);
            run.player->app().setFocus(false);
        }
        // Only now, at the saves of that run (its end, the player leaving), is a new file in its
        // place.
        EXPECT_TRUE(fs::is_regular_file(file) || relative.filename() == "prefs.json" ||
                    relative.filename().string().ends_with("CashData.txt"));
        GameRun again(dir.path, false, kSeed);
        std::string cards;
        EXPECT_EQ(Resume(again, cards), saved.board) << "the start after that";
        EXPECT_EQ(again.Problems(), std::vector<std::string>{});
    }
}

std::string CaseName(const ::testing::TestParamInfo<Damage>& info) {
    const char* names[] = {"Truncated", "FirstByteFlipped", "Garbage", "Empty", "FolderInItsPlace"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EverySavedFile, DamagedSave,
                         ::testing::Values(Damage::Truncate, Damage::FlipFirstByte, Damage::Garbage,
                                           Damage::Empty, Damage::Folder),
                         CaseName);

}  // namespace
}  // namespace game::test
