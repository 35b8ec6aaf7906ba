// A level survives the process ending at any frame: a child process plays a scripted level and
// is killed at a table of moments; the restart shows the last settled board.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "game/play/board/box_control.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/start/scripted_level.h"

extern char** environ;

namespace game::test {
namespace {

constexpr std::uint64_t kSeed = 21;

void StartFreshLevel(GameRun& run, ScriptedPlayer& player) {
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.StartMenu()->OnStartClick();
    ASSERT_TRUE(player.Settle()) << player.Why();
    GameControl::I()->PutCards(true);
}

std::string LastLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Restarts the game on the folder, goes on with the saved level and answers its board.
std::string ResumedBoard(const std::filesystem::path& dir, std::string& cardsCheck) {
    GameRun run(dir, false, kSeed);
    EXPECT_GT(run.RunToStartMenu(), 0);
    EXPECT_FALSE(LevelControl::I().IsComLevel());
    // A level in progress asks first: the player goes on with it.
    run.StartMenu()->OnStartClick();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    std::shared_ptr<MainMenu::LevelTipsUI> tips;
    EXPECT_GT(run.RunUntil(
                  [&] { return (tips = ui->GetUI<MainMenu::LevelTipsUI>()) && tips->isInstance; }),
              0);
    if (tips) tips->OnGoOnClick();
    ScriptedPlayer player(run);
    EXPECT_TRUE(player.SettleBoard()) << player.Why();
    cardsCheck = CardsAgainstSavedLists();
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    return BoardSnapshot();
}

// The child: plays and kills itself at the moment named by BOARD_KILL ("deal", "move" or
// "cup") plus BOARD_KILL_AFTER frames; every settled save is written to the journal first.
TEST(ResumeChild, PlayUntilKilled) {
    const char* dirText = std::getenv("BOARD_CHILD_DIR");
    if (!dirText) GTEST_SKIP() << "run by KillAndResume";
    std::filesystem::path dir(dirText);
    std::string moment = std::getenv("BOARD_KILL");
    int after = std::atoi(std::getenv("BOARD_KILL_AFTER"));
    GameRun run(dir, false, kSeed);
    ScriptedPlayer player(run);
    std::int64_t serial = BoxControl::I().SavedSerial();
    int eventFrame = -1;
    int deals = 0;
    player.onFrame = [&] {
        if (BoxControl::I().SavedSerial() != serial) {
            serial = BoxControl::I().SavedSerial();
            std::ofstream(dir / "journal.txt", std::ios::app) << BoardSnapshot() << "\n";
        }
        GameControl* board = GameControl::I();
        if (moment == "cup" && eventFrame < 0 && board && board->lastCommitBoxIndex >= 0)
            eventFrame = player.frames;
        if (eventFrame >= 0 && player.frames - eventFrame >= after) raise(SIGKILL);
    };
    StartFreshLevel(run, player);
    for (int step = 0; step < 400; ++step) {
        ASSERT_TRUE(player.Settle()) << player.Why();
        auto action = player.Act();
        ASSERT_NE(action, ScriptedPlayer::Action::None);
        if (action == ScriptedPlayer::Action::Deal) ++deals;
        if (eventFrame < 0 && ((moment == "deal" && deals == 2) ||
                               (moment == "move" && action == ScriptedPlayer::Action::Move)))
            eventFrame = player.frames;
    }
    FAIL() << "never killed";
}

int RunChild(const std::filesystem::path& dir, const std::string& moment, int after) {
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("BOARD_CHILD_DIR=" + dir.string());
    env.push_back("BOARD_KILL=" + moment);
    env.push_back("BOARD_KILL_AFTER=" + std::to_string(after));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=ResumeChild.PlayUntilKilled";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(KillAndResume, RestartShowsTheLastSettledBoard) {
    struct Case {
        const char* moment;
        int after;
    };
    const Case cases[] = {{"deal", 3},  {"deal", 12}, {"move", 4},
                          {"move", 20}, {"cup", 1},   {"cup", 15}};
    for (const Case& c : cases) {
        TempDir dir(std::string("kill-") + c.moment + std::to_string(c.after));
        std::filesystem::create_directories(dir.path);
        ASSERT_EQ(RunChild(dir.path, c.moment, c.after), SIGKILL) << c.moment << c.after;
        std::string expected = LastLine(dir.path / "journal.txt");
        ASSERT_FALSE(expected.empty()) << c.moment << c.after;
        std::string cards;
        EXPECT_EQ(ResumedBoard(dir.path, cards), expected) << c.moment << c.after;
        EXPECT_EQ(cards, "") << c.moment << c.after;
    }
}

// The process ended after the box record was written and before the level record: the box
// record holds the level record of its own write, so the restart takes that later pair whole.
TEST(KillAndResume, EndBetweenTheTwoFilesRestartsOnTheLaterPair) {
    TempDir dir("between");
    std::string before;
    std::string after;
    std::filesystem::path levelFile;
    std::string savedLevel;
    {
        GameRun run(dir.path, false, kSeed);
        ScriptedPlayer player(run);
        StartFreshLevel(run, player);
        ASSERT_TRUE(player.Settle()) << player.Why();
        for (auto& f : std::filesystem::recursive_directory_iterator(dir.path))
            if (f.path().filename() == "LevelManager.txt") levelFile = f.path();
        ASSERT_FALSE(levelFile.empty());
        before = BoardSnapshot();
        std::ifstream in(levelFile, std::ios::binary);
        savedLevel.assign(std::istreambuf_iterator<char>(in), {});
        // One more change, saved as a pair; the box record of that save is kept.
        ASSERT_NE(player.Act(), ScriptedPlayer::Action::None);
        ASSERT_TRUE(player.Settle()) << player.Why();
        after = BoardSnapshot();
        ASSERT_NE(after, before);
        std::filesystem::copy_file(levelFile.parent_path() / "BoxManager.txt",
                                   dir.path / "box.txt");
    }
    // As if the process had ended between the box write and the level write of that save.
    std::filesystem::copy_file(dir.path / "box.txt", levelFile.parent_path() / "BoxManager.txt",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(levelFile, std::ios::binary | std::ios::trunc) << savedLevel;
    std::string cards;
    EXPECT_EQ(ResumedBoard(dir.path, cards), after);
    EXPECT_EQ(cards, "");
}

}  // namespace
}  // namespace game::test
