// The shop killed with SIGKILL at each point of a purchase, then started again on its folder:
// the goods match the paid orders, each order is confirmed once and none stays open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct HarnessRun {
    int status = -1;
    std::string out;
};

// Runs the harness as a real child process, since SIGKILL has to end a whole process without any
// clean-up. Only its standard output is captured.
HarnessRun Harness(const fs::path& dir, std::vector<std::string> args) {
    const std::string exe = std::string(GF_BUILD_DIR) + "/tests/sdk/iap_harness/iap_kill_harness";
    args.insert(args.begin(), {exe, "--dir", dir.string()});
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFd[1], 1);
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        // execv wants a null-terminated array of char pointers; these point into args, which stays
        // alive up to the call.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFd[1]);
    // The parent has closed its own write end, so reading ends once the child is gone. Output is
    // drained before the wait, so a child that fills the pipe cannot block forever.
    HarnessRun run;
    std::array<char, 256> buf;
    ssize_t n;
    while ((n = ::read(pipeFd[0], buf.data(), buf.size())) > 0) run.out.append(buf.data(), n);
    ::close(pipeFd[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

nlohmann::json Orders(const fs::path& dir) {
    std::ifstream in(dir / "device-orders.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or broken file gives a discarded value, which the is_object
    // check in the test catches.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(KillAndRestart, NoOrderLostOrGrantedTwice) {
    for (const char* point : {"paid", "granted", "fix-granted", "confirmed"}) {
        SCOPED_TRACE(point);
        const fs::path dir = fs::path(::testing::TempDir()) /
                             ("iap-kill-" + std::to_string(::getpid()) + "-" + point);
        fs::remove_all(dir);

        HarnessRun killed = Harness(dir, {"--buy", "1", "--fix", "--kill-at", point});
        // A normal exit here would mean the kill point was never reached.
        ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.out;
        EXPECT_EQ(WTERMSIG(killed.status), SIGKILL);

        HarnessRun again = Harness(dir, {"--buy", "1", "--fix"});
        ASSERT_TRUE(WIFEXITED(again.status) && WEXITSTATUS(again.status) == 0) << again.out;

        nlohmann::json orders = Orders(dir);
        ASSERT_TRUE(orders.is_object());
        int paid = 0;
        for (const auto& o : orders["orders"]) {
            const std::string state = o["state"];
            EXPECT_NE(state, "paid") << o.dump();  // none open
            if (state != "closed") continue;
            ++paid;
            EXPECT_EQ(o["confirmations"], 1) << o.dump();
        }
        // One purchase from each of the two runs, plus the fix order.
        EXPECT_EQ(paid, 3);  // two purchases and the fix order
        // More goods than closed orders would mean a double grant, fewer a lost one.
        EXPECT_EQ(again.out, "GOODS " + std::to_string(paid) + "\n");
        fs::remove_all(dir);
    }
}

}  // namespace
