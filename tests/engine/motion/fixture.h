// A headless player whose frames last 0.1 s, for the motion tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/core.h"

class MotionTest : public ::testing::Test {
protected:
    MotionTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ =
            std::filesystem::temp_directory_path() / ("motion-test-" + std::to_string(::getpid()));
        player_ = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .headlessFrameTime = 0.1, .persistentDir = dir_, .logToFile = false});
    }
    ~MotionTest() override {
        // The player goes first because it was given this directory; left to member destruction,
        // it would outlive the removal below.
        player_.reset();
        std::filesystem::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) player_->frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Player> player_;
};
