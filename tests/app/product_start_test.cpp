// The shipped game's own start, in-process: the product registry, the default device profile, a
// fresh data folder. Whatever the start-up logs as a warning or an error fails it.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "sdk/services/ads/ads_manager.h"

namespace {

namespace fs = std::filesystem;

class ProductStart : public ::testing::Test {
protected:
    ProductStart() {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            if (e.level == eng::LogLevel::Info) return;
            std::lock_guard lock(mutex_);
            problems_.push_back(std::string(eng::log::levelName(e.level)) + ": " + e.message);
        });
    }
    ~ProductStart() override {
        eng::log::unlisten(listener_);
        player_.reset();
        fs::remove_all(dir_);
    }
    eng::Player& Start() {
        player_ = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false});
        app::Options o;
        o.headless = true;
        EXPECT_EQ(app::startGame(*player_, o), 0);
        return *player_;
    }
    std::vector<std::string> Problems() {
        std::lock_guard lock(mutex_);
        return problems_;
    }
    bool Reported(const std::string& method, const std::string& firstArg) const {
        for (const auto& r : plat::Device::of(*player_)->reports())
            if (r.method == method && !r.args.empty() && r.args[0] == firstArg) return true;
        return false;
    }

    fs::path dir_ =
        fs::path(::testing::TempDir()) / ("product-start-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Player> player_;
    std::uint64_t listener_ = 0;
    std::mutex mutex_;
    std::vector<std::string> problems_;
};

TEST_F(ProductStart, StartsCleanSendsItsReportsAndShowsAVideoAskedForThroughTheSdk) {
    auto& player = Start();
    player.runFrames(600);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_TRUE(Reported("onEventOnlyOnce", "playpeople"));
    EXPECT_TRUE(Reported("onNewEventOnlyOnce", "start_first"));
    EXPECT_TRUE(Reported("onNewEvent", "start"));

    auto* ads = sdk::AdsManager::Instance();
    ASSERT_NE(ads, nullptr) << "the SDK root carries the ads manager";
    std::vector<bool> results;
    ads->ShowVide(sdk::VideFlag::Flag2,
                  [&](const std::string&, bool ok) { results.push_back(ok); });
    auto& screen = plat::AdScreen::of(player);
    for (int i = 0; i < 60 && !screen.current(); ++i) player.frame();
    ASSERT_NE(screen.current(), nullptr) << "the simulated device shows the video full screen";
    EXPECT_EQ(screen.current()->kind, plat::AdKind::RewardedVideo);
    for (int i = 0; i < 600 && results.empty(); ++i) player.frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
