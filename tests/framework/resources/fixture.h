// A headless player whose framework modules tick every frame, over either the packed sample
// content or a small content folder written by the test (plain list, bundles without header).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"

namespace gf::test {

// Ticks the framework's modules, as the start-up scene's driver does in the game.
class ModuleTicker : public eng::Component {
    ENG_COMPONENT(ModuleTicker)
protected:
    // Hands the modules both scaled and real frame time. With timeScale at 0 the first is 0 while
    // frames go on, which is how a test can stop the delays that follow scaled time.
    void update() override {
        GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
};

// One bundle for WriteContent. The name serves as file path below bundleRoot, as key in the
// manifest and as both names in the list. Dependencies are written as given and not worked out, so
// indirect ones have to be listed too.
struct TestBundle {
    std::string name;                                               // e.g. "ui/a.prefab.bundle"
    std::vector<std::pair<std::string, nlohmann::json>> templates;  // asset name, template JSON
    std::vector<std::string> dependencies;
    struct Raw {
        std::string name, kind;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Raw> raw;  // other assets, after the templates
};

class ResourcesTest : public ::testing::Test {
protected:
    // With no content path the test gets its own folder, which WriteContent fills; a given path is
    // used as it is. The framework keeps its state in statics, so modules, version cache and
    // keywords left by an earlier test are cleared before the new player is made. The listener
    // goes in first so that lines logged during this set-up are kept as well.
    explicit ResourcesTest(std::filesystem::path content = {}) : content_(std::move(content)) {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        GameFrameEntry::Shutdown();
        VersionMondule::ClearCache();
        KeywordEncryption::Clear();
        std::filesystem::remove_all(dir_);
        if (content_.empty()) content_ = dir_ / "content";
        player = std::make_unique<eng::Player>(eng::PlayerOptions{.headless = true,
                                                                  .contentDir = content_,
                                                                  .persistentDir = dir_ / "data",
                                                                  .logToFile = false});
        eng::registerRenderComponents(player->components());
        eng::registerAudioComponents(player->components());
        // The component type has to be registered before the object below can be given one.
        player->components().add<ModuleTicker>();
        auto ticker = eng::Object::create("ModuleTicker");
        // Without this a scene load would destroy the ticker and the modules would stop getting
        // updates.
        ticker->keepAcrossLoads();
        ticker->add<ModuleTicker>();
        AppSetting::SetMineGameName(game);
    }
    // The modules shut down while the player still exists. The listener captures this, so it is
    // removed before the members go, yet after the player so that its last lines are still caught.
    // The folder is deleted once nothing uses it.
    ~ResourcesTest() override {
        GameFrameEntry::Shutdown();
        VersionMondule::ClearCache();
        player.reset();
        eng::log::unlisten(listener_);
        AppSetting::IsReleaseAB = false;
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path bundleRoot() const { return content_ / "Android" / game; }

    // Writes the bundles, the manifest bundle and a plain "ABFiles.txt".
    void WriteContent(const std::vector<TestBundle>& bundles) {
        std::filesystem::create_directories(bundleRoot());
        // A header line, then one row a file: path, name, MD5 and size separated by "|". Both the
        // hash and the size are taken from the very bytes written, so a test that wants a mismatch
        // must change the file afterwards.
        std::string list = "1|test\n";
        nlohmann::json manifest{{"bundles", nlohmann::json::array()},
                                {"dependencies", nlohmann::json::object()}};
        auto add = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            auto path = bundleRoot() / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            list += name + "|" + name + "|" + digest::md5Hex(bytes) + "|" +
                    std::to_string(bytes.size()) + "\n";
        };
        for (const auto& b : bundles) {
            eng::BundleWriter w(b.name);
            for (const auto& [asset, json] : b.templates) w.add(asset, "template", json.dump());
            for (const auto& r : b.raw) w.add(r.name, r.kind, r.bytes);
            std::string error;
            auto bytes = w.finish(error);
            // A failed ASSERT leaves this helper only; the calling test carries on with the
            // content half written.
            ASSERT_TRUE(bytes) << error;
            add(b.name, *bytes);
            manifest["bundles"].push_back(b.name);
            if (!b.dependencies.empty()) manifest["dependencies"][b.name] = b.dependencies;
        }
        // The manifest is itself a bundle, named after the game, and gets its row in the list like
        // the others. It is built last because it needs the names of all the bundles.
        eng::BundleWriter m(game);
        m.add("AssetBundleManifest", "manifest", manifest.dump());
        std::string error;
        auto bytes = m.finish(error);
        ASSERT_TRUE(bytes) << error;
        add(game, *bytes);
        std::ofstream(bundleRoot() / "ABFiles.txt") << list;
    }

    // Version, bundle and resources modules initialised one after the other, as start-up does.
    void StartModules() {
        bool done = false;
        auto& version = GameFrameEntry::GetModule<VersionMondule>();
        // Each module is initialised from the callback of the one before it, so none starts before
        // the previous one has finished. Start waits until the whole chain is done.
        GameFrameEntry::Initialize(version, [&] {
            GameFrameEntry::Initialize(GameFrameEntry::GetModule<AssetbundleModule>(), [&] {
                GameFrameEntry::Initialize(GameFrameEntry::GetModule<ResourcesModule>(),
                                           [&] { done = true; });
            });
        });
        ASSERT_TRUE(RunUntil([&] { return done; })) << Joined();
        GameFrameEntry::Start();
    }

    ResourcesModule& Res() { return GameFrameEntry::GetModule<ResourcesModule>(); }

    // Tests the condition before each frame, so one that already holds runs no frame at all. With
    // maxFrames 10 there are at most ten frames and eleven checks, the last one after the final
    // frame. False means the limit was reached.
    bool RunUntil(const std::function<bool()>& ready, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (ready()) return true;
            player->runFrames(1);
        }
        return ready();
    }
    void RunSeconds(double seconds) {
        // Sixty frames a second, rounded to the nearest frame: 59 seconds are 3540 frames. It
        // counts frames, so timeScale does not change how many are run.
        player->runFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5));
    }

    bool Logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.find(text) != std::string::npos; });
    }
    std::string Joined() const {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }

    std::string game = "restest";
    std::vector<std::string> lines;
    // The process id and test name keep test processes that run side by side out of each other's
    // files.
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                 ("res-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path content_;
    std::unique_ptr<eng::Player> player;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace gf::test
