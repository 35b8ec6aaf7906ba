// A headless player whose frames last 0.1 s, for the animation tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

// The player is made in the base constructor, so it exists before a derived fixture creates
// objects. Derived members are destroyed before the destructor here resets the player.
class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        dir_ = std::filesystem::temp_directory_path() / ("anim-test-" + std::to_string(::getpid()));
        player_ = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .headlessFrameTime = 0.1, .persistentDir = dir_, .logToFile = false});
    }
    ~AnimTest() override {
        // The player goes before the folder it was given as its data folder.
        player_.reset();
        std::filesystem::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) player_->frame();
    }
    static std::shared_ptr<eng::AnimationClip> clip(const char* json) {
        std::string error;
        auto c = eng::AnimationClip::parse(nlohmann::json::parse(json), "test", error);
        // A bad clip fails the test but does not stop it; the caller then receives null.
        EXPECT_TRUE(c) << error;
        return c;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Player> player_;
};
