// Loads, references and unloading of bundles through the resources module and the bundle
// manager, over a small content folder written by each test.
#include "engine/assets/service.h"
#include "engine/core/template.h"
#include "fixture.h"
#include "framework/data/clog.h"
#include "framework/resources/bundle_operations.h"

namespace gf::test {
namespace {

// The smallest template used here: just a name, which the instantiated object then carries.
nlohmann::json Panel(const std::string& name) {
    return {{"name", name}};
}

// Content shared by the tests. A needs B and C, B needs C, E needs C, F needs E and C, and D
// stands alone. Each list names the indirect dependencies as well: C is in A's list although B
// already leads to it.
class Bundles : public ResourcesTest {
protected:
    void SetUp() override {
        WriteContent(
            {{"ui/a.prefab.bundle", {{"A", Panel("A")}}, {"shared/b.bundle", "shared/c.bundle"}},
             {"shared/b.bundle", {{"B", Panel("B")}}, {"shared/c.bundle"}},
             {"shared/c.bundle", {{"C", Panel("C")}}, {}},
             {"ui/d.prefab.bundle", {{"D", Panel("D")}}, {}},
             {"ui/e.prefab.bundle", {{"E", Panel("E")}}, {"shared/c.bundle"}},
             {"ui/f.prefab.bundle",
              {{"F", Panel("F")}},
              {"ui/e.prefab.bundle", "shared/c.bundle"}}});
        StartModules();
    }
    // Loads by the short path, so "UI/A" stands for "ui/a.prefab.bundle", and runs frames until
    // the callback comes. A null result means the load answered with a failure, which is why done
    // is kept apart from got. A later call for a loaded bundle goes through the module again and
    // can take a new reference.
    std::shared_ptr<ResourcesInfo> Load(const std::string& path) {
        std::shared_ptr<ResourcesInfo> got;
        bool done = false;
        Res().LoadPrefab(path, [&](std::shared_ptr<ResourcesInfo> i) {
            got = i;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; })) << Joined();
        return got;
    }
    // Gives 0 for a bundle that is not loaded, so 0 alone does not tell an unloaded bundle from
    // one without references. Tests of unloading ask GetLoadedAssetBundle instead.
    static int Count(const std::string& name) {
        auto b = AssetBundleManager::GetLoadedAssetBundle(name);
        return b ? b->m_ReferencedCount : 0;
    }
};

TEST_F(Bundles, DependenciesLoadFirstAndAreReleasedWithTheirParent) {
    auto a = Load("UI/A");
    ASSERT_TRUE(a);
    // Transitive dependencies are loaded and referenced too.
    EXPECT_EQ(Count("ui/a.prefab.bundle"), 1);
    EXPECT_EQ(Count("shared/b.bundle"), 1);
    EXPECT_EQ(Count("shared/c.bundle"), 1);
    auto copy = a->Instantiate(true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "A");

    Res().UnloadUnusedBundle(a);
    // The unload is delayed, not immediate: the bundle must still be there after 59 seconds and be
    // gone after 59 + 2 = 61. B and C had their single reference from this load, so they go with
    // A.
    RunSeconds(59);
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("ui/a.prefab.bundle"));
    RunSeconds(2);
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("ui/a.prefab.bundle"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("shared/b.bundle"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("shared/c.bundle"));
    EXPECT_EQ(AssetBundleManager::Instance()->LoadedCount(), 1u);  // the manifest only
    // A released record cannot be released twice.
    Res().UnloadUnusedBundle(a);
    EXPECT_TRUE(Logged("卸载资源失败,资源已经被释放了"));
}

TEST_F(Bundles, ADependencySharedByADependantAndItsDependencyIsReleasedWithBoth) {
    // E depends on C; F depends on E and, through it, on C too.
    auto e = Load("UI/E");
    // After E alone, E and C stand at 1 each. Loading F adds one to both, giving 2 and 2; C does
    // not reach 3 although F needs it directly and again through E.
    auto f = Load("UI/F");
    ASSERT_TRUE(e && f);
    EXPECT_EQ(Count("ui/e.prefab.bundle"), 2);
    EXPECT_EQ(Count("shared/c.bundle"), 2) << "one reference for each load that needs it";
    // Releasing F takes E and C from 2 to 1, and releasing E takes them to 0. A reference counted
    // twice on loading but once on release would keep C loaded here.
    Res().UnloadUnusedBundle(f);
    Res().UnloadUnusedBundle(e);
    RunSeconds(61);
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("ui/e.prefab.bundle"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("shared/c.bundle"));
}

TEST_F(Bundles, TwoRequestsInOneFrameShareOneLoaderAndAnswerInALaterFrame) {
    std::vector<std::shared_ptr<ResourcesInfo>> got;
    auto l1 = Res().LoadPrefab(
        "UI/D", [&](auto i) { got.push_back(i); }, Args({std::string("first")}));
    auto l2 = Res().LoadPrefab(
        "UI/D", [&](auto i) { got.push_back(i); }, Args({std::string("second")}));
    // Both callers get the same loader, yet each callback is still called, so got ends with two
    // entries holding the same record.
    EXPECT_EQ(l1, l2);
    EXPECT_TRUE(got.empty());  // nothing starts before the module's next update
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], got[1]);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->GetArg<std::string>(0), "second");  // one record, the later arguments
    // An empty index 1 shows that the later arguments replaced the first ones and were not
    // appended to them.
    EXPECT_EQ(got[0]->GetArg<std::string>(1), std::nullopt);
    // Two requests but one load, hence one reference.
    EXPECT_EQ(Count("ui/d.prefab.bundle"), 1);
}

TEST_F(Bundles, NewReferenceDuringTheDelayCancelsTheUnloadAndTimeScaleZeroNeverUnloads) {
    auto d = Load("UI/D");
    ASSERT_TRUE(d);
    Res().UnloadUnusedBundle(d);
    EXPECT_TRUE(AssetBundleManager::Instance()->IsQueuedForUnload("ui/d.prefab.bundle"));
    RunSeconds(30);
    // Loading again 30 seconds into the delay takes the bundle off the unload queue.
    auto again = Load("UI/D");
    ASSERT_TRUE(again);
    EXPECT_FALSE(AssetBundleManager::Instance()->IsQueuedForUnload("ui/d.prefab.bundle"));
    // 30 + 61 = 91 seconds after the release, well past the moment the cancelled unload would have
    // come.
    RunSeconds(61);
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("ui/d.prefab.bundle"));

    Res().UnloadUnusedBundle(again);
    // The delay follows scaled time. RunSeconds still runs 120 seconds' worth of frames, but with
    // a scale of 0 none of it counts towards the unload.
    player->time().timeScale = 0;
    RunSeconds(120);
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("ui/d.prefab.bundle"));
    player->time().timeScale = 1;
    // With the scale back at 1 the delay runs on, and the unload happens without another release.
    RunSeconds(61);
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("ui/d.prefab.bundle"));
}

TEST_F(Bundles, LoadOfABundleNotInTheListFailsAtOnceWithACallback) {
    bool called = false;
    // Starts as a real record, so that finding null later proves the callback passed null and did
    // not merely leave got alone.
    std::shared_ptr<ResourcesInfo> got = std::make_shared<ResourcesInfo>(nullptr, "x");
    Res().LoadPrefab("UI/Missing", [&](auto i) {
        called = true;
        got = i;
    });
    // The limit of ten frames makes a load that hangs fail the test quickly.
    ASSERT_TRUE(RunUntil([&] { return called; }, 10));
    EXPECT_FALSE(got);
    EXPECT_TRUE(Logged("Cant load AB : ui/missing.prefab.bundle"));
    // A failed load must hand back its slot and leave no operation behind; otherwise repeated
    // failures would use up the slots.
    EXPECT_EQ(Res().FreeSlots(), ResourcesModule::kSlots);
    EXPECT_EQ(AssetBundleManager::Instance()->OperationCount(), 0u);
}

TEST_F(Bundles, DebugReportListsBundlesWithTheirDependenciesAndRoundTrips) {
    ASSERT_TRUE(Load("UI/A"));
    auto report = AssetBundleManager::GetDebugReport();
    auto bytes = DebugReport::Serialize(report);
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
    ASSERT_TRUE(json.contains("ProviderInfos"));
    auto& infos = json["ProviderInfos"];
    auto a = std::find_if(infos.begin(), infos.end(),
                          [](auto& p) { return p["BundleName"] == "ui/a.prefab.bundle"; });
    ASSERT_NE(a, infos.end());
    EXPECT_EQ((*a)["RefCount"], 1);
    // Two: B and C, the list written for A in SetUp.
    EXPECT_EQ((*a)["DependCount"], 2);
    auto back = DebugReport::Deserialize(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ProviderInfos.size(), report.ProviderInfos.size());
    EXPECT_EQ(back->BundleCount, report.BundleCount);
}

class Slots : public ResourcesTest {};

TEST_F(Slots, TheHundredAndFirstLoadWaitsForASlot) {
    std::vector<TestBundle> bundles;
    for (int i = 0; i < 101; ++i)
        bundles.push_back({"p/" + std::to_string(i) + ".prefab.bundle", {{"P", Panel("P")}}, {}});
    WriteContent(bundles);
    StartModules();
    int answered = 0;
    // Only an answer that carries a record is counted, so a failed load would leave the total
    // short of 100 or 101.
    for (int i = 0; i < 101; ++i)
        Res().LoadPrefab("P/" + std::to_string(i), [&](auto i) { answered += i ? 1 : 0; });
    // Local files load within the frame: the first hundred answer, the last one still waits.
    player->runFrames(1);
    EXPECT_EQ(answered, 100);
    EXPECT_EQ(Res().PendingCount(), 1u);
    // The last load starts once one of the hundred has given back its slot, and afterwards the
    // full number of slots is free again.
    ASSERT_TRUE(RunUntil([&] { return answered == 101; })) << answered;
    EXPECT_EQ(Res().FreeSlots(), ResourcesModule::kSlots);
}

class Integrity : public ResourcesTest {};

TEST_F(Integrity, AMismatchedOrTruncatedBundleIsRefusedWithACallback) {
    WriteContent({{"ui/md5.prefab.bundle", {{"M", Panel("M")}}, {}},
                  {"ui/cut.prefab.bundle", {{"C", Panel("C")}}, {}}});
    // Same size, other bytes: only the MD5 tells.
    {
        auto path = bundleRoot() / "ui/md5.prefab.bundle";
        // Opening for both reading and writing keeps the existing contents. With out alone the
        // file would be emptied and the size check would catch it before the MD5 mattered.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.put('\x7f');
    }
    // Both files are damaged after WriteContent, whose list already holds the size and MD5 of the
    // intact bytes, and before the modules start. Cut to 20 bytes, this one no longer matches its
    // listed size.
    std::filesystem::resize_file(bundleRoot() / "ui/cut.prefab.bundle", 20);
    StartModules();
    int calls = 0;
    std::vector<std::shared_ptr<ResourcesInfo>> got;
    for (auto* p : {"UI/md5", "UI/cut"})
        Res().LoadPrefab(p, [&](auto i) {
            ++calls;
            got.push_back(i);
        });
    ASSERT_TRUE(RunUntil([&] { return calls == 2; })) << Joined();
    EXPECT_FALSE(got[0]);
    EXPECT_FALSE(got[1]);
    EXPECT_TRUE(Logged("MD5")) << Joined();
    EXPECT_TRUE(Logged("size")) << Joined();
}

// With the asset worker running, a loader reads, checks and opens its file there: the main
// thread's IsDone only reads the outcome.
TEST_F(Integrity, FileLoadsAreReadAndCheckedOnTheAssetWorker) {
    WriteContent({{"ui/w.prefab.bundle", {{"W", Panel("W")}}, {}}});
    eng::Assets::install(*player);
    auto path = bundleRoot() / "ui/w.prefab.bundle";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string md5 = digest::md5Hex(bytes);
    FileAssetBundleLoader good(path.string(), 0, 0, md5, bytes.size());
    // The MD5 is right and the size is one too large, so only the size check can refuse it. The
    // next loader is the reverse: right size, wrong MD5.
    FileAssetBundleLoader longer(path.string(), 0, 0, md5, bytes.size() + 1);
    FileAssetBundleLoader otherMd5(path.string(), 0, 0, digest::md5Hex("x"), bytes.size());
    EXPECT_FALSE(good.IsDone()) << "nothing is read on the main thread";
    // Waits for all three, since error and m_assetBundle are settled only once a loader is done.
    ASSERT_TRUE(RunUntil([&] { return good.IsDone() && longer.IsDone() && otherMd5.IsDone(); }));
    EXPECT_TRUE(good.m_assetBundle) << good.error;
    EXPECT_FALSE(longer.m_assetBundle);
    EXPECT_NE(longer.error.find("size"), std::string::npos) << longer.error;
    EXPECT_FALSE(otherMd5.m_assetBundle);
    EXPECT_NE(otherMd5.error.find("MD5"), std::string::npos) << otherMd5.error;
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

// Each of these lines is one text with the bundle inside it, not pieces joined by ", ".
TEST_F(Bundles, UnloadLinesNameTheBundleInOneText) {
    CLog::SetIsShowLog(true);
    // ~0u sets every bit of the tag mask, so no line is held back because of its tag.
    CLog::ActiveLogTag(LogTAG(~0u));
    auto d = Load("UI/D");
    ASSERT_TRUE(d);
    Res().UnloadUnusedBundle(d);
    // The second release of the same record gives the "already released" line, while the first
    // gives the "preparing" one.
    Res().UnloadUnusedBundle(d);
    Res().UnloadUnusedBundle(std::string("Nope/Gone"));
    // Both spellings come down to "ui/d.bundle": the first is logged as kept and the second as a
    // duplicate. The string forms add only ".bundle", so this is not the loaded
    // "ui/d.prefab.bundle".
    Res().UnloadAllAssetBundle({"UI/D", "ui/d"});
    for (const char* line :
         {"准备卸载资源：[ui/d.prefab.bundle]", "卸载资源失败,资源已经被释放了[ui/d.prefab.bundle]",
          "卸载资源失败，未找到资源：[nope/gone.bundle]", "ResourcesModule:保留资源[ui/d.bundle]",
          "ResourcesModule:资源重复[ui/d.bundle]"})
        EXPECT_TRUE(Logged(line)) << line << "\n" << Joined();
}

}  // namespace
}  // namespace gf::test
