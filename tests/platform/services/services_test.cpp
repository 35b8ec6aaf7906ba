/*
 * Checks four platform services through their public calls: the automation server, the mini-game
 * store, the runtime readings and the crash agent. The fixture gives each test its own headless
 * player and a storage directory that it deletes at the end, so stored values do not pass from one
 * test to the next. Start calls are repeated on purpose, since a second start must change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "platform/services/services.h"

namespace fs = std::filesystem;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("services_test_" + std::to_string(::getpid()));
    eng::Player player_{{.headless = true, .persistentDir = dir_, .logToFile = false}};
    ~ServicesTest() override { fs::remove_all(dir_); }
};

TEST_F(ServicesTest, AutomationServerExistsOnlyInTestModeAndOnce) {
    EXPECT_FALSE(plat::startAutomationServer(player_, false));
    EXPECT_EQ(player_.world().findComponent<plat::AutomationServer>(true), nullptr);
    EXPECT_TRUE(plat::startAutomationServer(player_, true));
    // A repeated start still returns true, so the result means "running" and not "newly created";
    // the count below shows that no second server was added.
    EXPECT_TRUE(plat::startAutomationServer(player_, true));
    EXPECT_EQ(player_.world().findComponents<plat::AutomationServer>(true).size(), 1u);
}

TEST_F(ServicesTest, MiniGameStoreKeepsValuesAcrossRuns) {
    fs::create_directories(dir_);
    fs::path file = dir_ / "minigame.json";
    {
        // The inner scope destroys this store before the second one opens the same file, so what
        // the second reads can only have come from disk.
        plat::MiniGameStore store(file);
        EXPECT_EQ(store.get("level"), std::nullopt);
        store.set("level", "12");
        store.set("name", "茶");
        store.remove("name");
    }
    plat::MiniGameStore again(file);
    EXPECT_EQ(again.get("level"), "12");
    EXPECT_EQ(again.get("name"), std::nullopt);
}

TEST_F(ServicesTest, RuntimeInfoReadsTheMachineAndTheEngine) {
    player_.runFrames(3);
    auto info = plat::runtimeInfo(player_);
    EXPECT_EQ(info.frameCount, 3);
    EXPECT_GT(info.machine.cpuCount, 0);
    EXPECT_GT(info.machine.systemMemoryMB, 0);
    EXPECT_GT(info.machine.processResidentKB, 0);
    EXPECT_EQ(info.machine.osName, "Linux");
}

TEST_F(ServicesTest, CrashAgentStartsOnce) {
    plat::CrashAgent::start();
    plat::CrashAgent::start();
    EXPECT_TRUE(plat::CrashAgent::started());
}

}  // namespace
