// A headless player per test, with logs kept off the console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

// A scene provider serving scene data by name from a table the test keeps alive.
inline eng::Scenes::Provider sceneFiles(std::map<std::string, nlohmann::json>& files) {
    return [&files](const std::string& n) -> std::shared_ptr<eng::SceneAsset> {
        if (!files.count(n)) return nullptr;
        auto a = std::make_shared<eng::SceneAsset>();
        a->name = n;
        a->data = files[n];
        return a;
    };
}
