// 200 loads of small templates from 20 bundles through the resources module, headless: from
// the requests to the last answer, then every record released and the bundles unloaded.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/bundle_writer.h"
#include "engine/core/core.h"
#include "framework/data/clog.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"

namespace {

namespace fs = std::filesystem;

// Times 200 template loads through the resources module, from the requests to the instantiated
// objects. WriteContent first builds a content folder with 200 one-template bundles in 20 folders,
// a manifest bundle and a file list. The benchmark then starts the version, bundle and resources
// modules one after another, with Ticker passing each player frame on to them. After each timed
// round the records are released and frames are run until the bundles are unloaded, so that the
// next round loads from disk again.
class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker)
protected:
    void update() override {
        gf::GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
};

void WriteContent(const fs::path& root, const std::string& game) {
    fs::create_directories(root);
    std::string list = "1|bench\n";
    nlohmann::json manifest{{"bundles", nlohmann::json::array()},
                            {"dependencies", nlohmann::json::object()}};
    // Writes one file and adds its line to the list: the name twice, then the MD5 and the size of
    // the same bytes. Every bundle has to go through here, or its line would be missing from
    // ABFiles.txt.
    auto add = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Opening a stream does not create folders, and the names contain some, such as bench/b3.
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        list += name + "|" + name + "|" + gf::digest::md5Hex(bytes) + "|" +
                std::to_string(bytes.size()) + "\n";
    };
    std::string error;
    for (int b = 0; b < 20; ++b) {
        for (int t = 0; t < 10; ++t) {
            std::string name =
                "bench/b" + std::to_string(b) + "/t" + std::to_string(t) + ".prefab.bundle";
            eng::BundleWriter w(name);
            nlohmann::json tpl{{"name", "T"}, {"children", {{{"name", "A"}}, {{"name", "B"}}}}};
            w.add("T", "template", tpl.dump());
            add(name, *w.finish(error));
            manifest["bundles"].push_back(name);
            // Templates 1 to 9 of a folder depend on template 0, which has no entry itself.
            // Loading t7 of b3 therefore needs bench/b3/t0.prefab.bundle too, and the manifest
            // ends up with 20 times 9, or 180, entries.
            if (t > 0)
                manifest["dependencies"][name] = {"bench/b" + std::to_string(b) +
                                                  "/t0.prefab.bundle"};
        }
    }
    // Built after the loop because it has to name all 200 bundles. It carries the game's name and
    // gets a line in the list as well.
    eng::BundleWriter m(game);
    m.add("AssetBundleManifest", "manifest", manifest.dump());
    add(game, *m.finish(error));
    // Written last, once the manifest's own line has been added.
    std::ofstream(root / "ABFiles.txt") << list;
}

void BM_TwoHundredTemplateLoadsFromTwentyBundles(benchmark::State& state) {
    eng::log::setConsole(false);
    fs::path dir = fs::temp_directory_path() / ("res-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string game = "resbench";
    // The last folder is the game name, which has to be the one given to SetMineGameName below.
    WriteContent(dir / "content" / "Android" / game, game);
    eng::Player player({.headless = true,
                        .contentDir = dir / "content",
                        .persistentDir = dir / "data",
                        .logToFile = false});
    // The loop below only runs player frames; this component is what turns them into module
    // updates. It is kept across scene loads so that the updates don't stop.
    auto ticker = eng::Object::create("Ticker");
    ticker->keepAcrossLoads();
    ticker->add<Ticker>();
    gf::AppSetting::SetMineGameName(game);
    gf::CLog::SetIsShowLog(false);
    bool ready = false;
    // Each module starts in the callback of the one before it, and only the last sets ready, so
    // the wait below covers all three.
    gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::VersionMondule>(), [&] {
        gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::AssetbundleModule>(), [&] {
            gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::ResourcesModule>(),
                                           [&] { ready = true; });
        });
    });
    while (!ready) player.runFrames(1);
    gf::GameFrameEntry::Start();
    auto& res = gf::GameFrameEntry::GetModule<gf::ResourcesModule>();

    // Counts only the frames spent waiting for loads, not those of the start or of the unloading.
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<gf::ResourcesInfo>> got;
        got.reserve(200);
        // Asks for names such as Bench/B3/T7, while the file is bench/b3/t7.prefab.bundle; the
        // module gets from one to the other. All 200 requests are made before the first frame
        // runs.
        for (int b = 0; b < 20; ++b)
            for (int t = 0; t < 10; ++t)
                res.LoadPrefab(
                    "Bench/B" + std::to_string(b) + "/T" + std::to_string(t),
                    [&](std::shared_ptr<gf::ResourcesInfo> i) { got.push_back(std::move(i)); });
        while (got.size() < 200) {
            player.runFrames(1);
            ++frames;
        }
        for (auto& i : got) benchmark::DoNotOptimize(i->Instantiate(false));
        state.PauseTiming();
        for (auto& i : got) res.UnloadUnusedBundle(i);
        player.time().timeScale = 1;
        // That is 3,660 frames, or 61 seconds at 60 frames a second.
        player.runFrames(61 * 60);  // past the unload delay
        // One bundle is expected to stay loaded. Any more would let the next round find templates
        // in memory and time something other than a full load.
        if (gf::AssetBundleManager::Instance()->LoadedCount() != 1)
            state.SkipWithError("bundles left loaded");
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Runs while the player is still alive, since that is destroyed only when the function
    // returns.
    gf::GameFrameEntry::Shutdown();
    fs::remove_all(dir);
}
BENCHMARK(BM_TwoHundredTemplateLoadsFromTwentyBundles)->Unit(benchmark::kMillisecond);

}  // namespace
