// A headless player per test, with logs kept off the console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() { eng::log::setConsole(false); }
    std::filesystem::path dir() const { return dir_; }

    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                 ("player-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Player player{{.headless = true, .persistentDir = dir_, .logToFile = false}};
};
