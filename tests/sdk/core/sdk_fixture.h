// A headless player with the SDK root, a log recorder and a scripted alternative SDK.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "sdk/core/qev_sdk_manager.h"

namespace sdk::test {

// Collects log messages for as long as it lives. The listener holds a pointer to this object, so
// the destructor has to take it off again. The lock lets messages arrive from another thread while
// a test reads.
class LogRecorder {
public:
    LogRecorder() {
        id_ = eng::log::listen([this](const eng::LogEntry& e) {
            std::lock_guard lock(mutex_);
            lines_.push_back(e.message);
        });
    }
    ~LogRecorder() { eng::log::unlisten(id_); }
    // Lines containing the text.
    int Count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        // A line counts once, however often the text occurs in it.
        for (auto& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::uint64_t id_ = 0;
};

class SdkTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration: the directory, the player that uses it,
    // then the recorder. Messages logged while the player is constructed are therefore not
    // recorded. The process id and the counter give each test a directory of its own, even when
    // several test processes run at once.
    SdkTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("sdkcore-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_))),
          player_(Options(dir_)) {
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::EPlatformType = gf::EReleasePlatform::RPAndroid;
        gf::AppSetting::IsVersionPackage = false;
        QEVSDKManager::useCommonGameActHelper = true;
        eng::log::setConsole(false);
    }
    ~SdkTest() override {
        // Listeners are registered statically and would outlive the test, with handlers that refer
        // to its local variables.
        gf::MsgDispatcher::ClearEvent();
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::EPlatformType = gf::EReleasePlatform::None;
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Static because it runs while the members are still being initialized. It creates the content
    // directory but not the data one.
    static eng::PlayerOptions Options(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "content");
        return {.headless = true,
                .contentDir = dir / "content",
                .persistentDir = dir / "data",
                .logToFile = false};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player_.frame();
    }
    // The root with its managers, as the first InitSDK leaves it, after one frame.
    QEVSDKManager& StartSdk() {
        // A test that needs its own component types or platform has to set them up before this
        // call.
        QEVSDKManager::InitSDK();
        Frames(1);
        return QEVSDKManager::Instance();
    }

    std::filesystem::path dir_;
    eng::Player player_;
    LogRecorder log_;
    static inline int counter_ = 0;
};

}  // namespace sdk::test
