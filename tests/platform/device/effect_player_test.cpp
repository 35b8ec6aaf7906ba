// The simulated phone's native effect player on the packed raw one-shots, null device.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "platform/device/device.h"
#include "platform/device/effect_player.h"

namespace {

using eng::bridge::CallStatic;
const std::string kCommon = "com.common.game.GameActHelper";
const std::string kClick = "Android/proj_tesk/audio/once/click";
const std::string kDeal = "Android/proj_tesk/audio/once/deal";

class EffectPlayerTest : public ::testing::Test {
protected:
    EffectPlayerTest() {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            // Keeps only the device's own warnings; other warnings from the engine or the audio do
            // not affect the tests.
            if (e.level == eng::LogLevel::Warning && e.message.starts_with("Simulated device"))
                warnings.push_back(e.message);
        });
    }
    ~EffectPlayerTest() override {
        eng::log::unlisten(listener_);
        std::filesystem::remove_all(dir_);
    }
    // Returns the id of the started effect, or 0 when nothing plays.
    int Play(const std::string& path) {
        return CallStatic<int>(kCommon, "playEffect", path, false, 1.f, 0.f, 1.f);
    }

    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "effect_player";
    eng::Player player{{.headless = true,
                        .contentDir = GF_CONTENT_DIR,
                        .persistentDir = dir_,
                        .logToFile = false}};
    // Installed during member initialisation, before the constructor body adds the listener, so
    // warnings from the installation itself are not gathered.
    plat::Device& device = plat::Device::install(player);
    std::vector<std::string> warnings;
    std::uint64_t listener_ = 0;
};

TEST_F(EffectPlayerTest, OffByDefaultItAnswersZero) {
    // The preload list ends each path with a comma, even a single one. With the player off, the
    // call is ignored without a warning.
    CallStatic<void>(kCommon, "preloadEffect", kClick + ",");
    EXPECT_EQ(Play(kClick), 0);
    EXPECT_EQ(device.effects().preloaded(), 0u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(EffectPlayerTest, PreloadsPlaysStopsAndEnds) {
    device.patchProfile({{"nativeEffects", true}});
    auto& mixer = eng::Audio::of(player).mixer();
    // Two paths and a trailing comma count as 2: the empty piece after the last comma is neither
    // loaded nor warned about.
    CallStatic<void>(kCommon, "preloadEffect", kClick + "," + kDeal + ",");
    EXPECT_EQ(device.effects().preloaded(), 2u);
    const int click = Play(kClick);
    const int deal = Play(kDeal);
    EXPECT_GT(click, 0);
    EXPECT_NE(click, deal);
    // Each playing effect holds one voice of the player's mixer.
    EXPECT_EQ(mixer.voiceCount(), 2u);
    CallStatic<void>(kCommon, "setEffectsVolume", 0.5f);
    CallStatic<void>(kCommon, "stopEffect", deal);
    // Stopping by id ends only the deal sound; the click plays on, and the volume change has not
    // stopped it either.
    EXPECT_EQ(device.effects().playing(), 1u);
    player.runFrames(60);  // a click is shorter than a second
    EXPECT_EQ(device.effects().playing(), 0u);

    // Started again so that "end" has a playing effect to stop; it also drops both preloaded
    // sounds.
    Play(kClick);
    CallStatic<void>(kCommon, "end");
    EXPECT_EQ(device.effects().playing(), 0u);
    EXPECT_EQ(device.effects().preloaded(), 0u);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(EffectPlayerTest, UnknownOrOutsidePathsAnswerZeroWithAWarning) {
    device.patchProfile({{"nativeEffects", true}});
    for (const std::string path :
         {"Android/proj_tesk/audio/once/nothing", "../../etc/passwd", "/etc/passwd", ""}) {
        // Cleared for each path, so exactly one warning per attempt is proved, for the empty path
        // too.
        warnings.clear();
        EXPECT_EQ(Play(path), 0) << path;
        EXPECT_EQ(warnings.size(), 1u) << path;
    }
}

}  // namespace
