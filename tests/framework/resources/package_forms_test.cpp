// The asset-package mode while the build runs the bundle-manifest mode: the load entry refuses
// cleanly; and the three stored bundle forms written by the packer and read back by the
// module's decryption services and by the package system.
#include <fstream>
#include <random>

#include "engine/assets/package.h"
#include "fixture.h"
#include "framework/resources/package/bundle_stream.h"
#include "framework/resources/package/new_res_load_helper.h"
#include "framework/resources/package/package_services.h"
#include "framework/resources/package/res_load_group.h"
#include "tools/packer/encryption.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void WriteFile(const fs::path& p, const Bytes& b) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. A shorter result
// is the beginning of a longer one.
Bytes Noise(std::size_t n) {
    std::mt19937 rng(7);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

class PackageModeOff : public ResourcesTest {
protected:
    // The flag is static, so it is set here rather than left to whatever ran before. No modules
    // are started: the guarded loads have to refuse without them.
    void SetUp() override { AppSetting::UseNewRes = false; }
};

TEST_F(PackageModeOff, EveryGuardedLoadWritesOneErrorLineAndLoadsNothing) {
    int calls = 0;
    // Takes any arguments, so one counter fits the callback type of each load below.
    auto count = [&](auto&&...) { ++calls; };
    const std::vector<std::pair<const char*, std::function<bool()>>> guarded = {
        {"LoadAsset", [&] { return NewResLoadHelper::LoadAsset("a/b", count) == nullptr; }},
        {"LoadPrefab", [&] { return NewResLoadHelper::LoadPrefab("Card", count) == nullptr; }},
        {"LoadPrefabOri",
         [&] { return NewResLoadHelper::LoadPrefabOri("Prefabs/Card", count) == nullptr; }},
        {"LoadAllAssets",
         [&] { return NewResLoadHelper::LoadAllAssets("data/config", count) == nullptr; }},
        {"LoadMaterial", [&] { return NewResLoadHelper::LoadMaterial("Glow", count) == nullptr; }},
        {"LoadTexture",
         [&] {
             // The result is not looked at here, so for this entry the log line is the only check.
             NewResLoadHelper::LoadTexture("bg/sky", count);
             return true;
         }},
        {"LoadSpriteAtlas",
         [&] { return NewResLoadHelper::LoadSpriteAtlas("Common", count) == nullptr; }},
        {"LoadScene", [&] { return NewResLoadHelper::LoadScene("LevelScene", count) == nullptr; }},
    };
    for (const auto& [name, call] : guarded) {
        SCOPED_TRACE(name);
        // Cleared for each entry, so the count of 1 below belongs to this call alone and a guard
        // that logs twice is noticed.
        lines.clear();
        EXPECT_TRUE(call()) << "nothing returned";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("当前使用的是旧资源加载，请使用ResLoadHelper") !=
                                           std::string::npos;
                                }),
                  1);
    }
    // The task forms complete with nothing instead of failing.
    std::vector<std::shared_ptr<YOAssetHandle>> results;
    bool done = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named variable that lives until the routine has finished.
    auto run = [&]() -> eng::Routine {
        results.push_back(co_await NewResLoadHelper::LoadTextureAsync("bg/sky"));
        results.push_back(co_await NewResLoadHelper::LoadSpriteAtlasAsync("Common"));
        results.push_back(co_await NewResLoadHelper::LoadAssetAsync<eng::TextAsset>("a"));
        done = true;
    };
    UpdateManager::StartRoutine(run());
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    // Three nulls, not an empty list: each await came back and the routine ran to its end.
    EXPECT_EQ(results, (std::vector<std::shared_ptr<YOAssetHandle>>(3, nullptr)));
    player->runFrames(3);
    EXPECT_EQ(calls, 0) << "no callback ever";
    // Asks whether the module exists without creating it, so this shows that none of the refused
    // loads brought it up.
    EXPECT_EQ(GameFrameEntry::HaveModule<YOResourcesModule>(), nullptr) << "module untouched";
}

// (service, name, content size) → the stored form, read back through every reader.
TEST(PackageForms, EveryServiceRoundTripsThroughTheDecryptionServices) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("forms-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // One content to store and read back; method is the load method the service is expected to
    // choose for that name.
    struct Case {
        const char* service;
        std::string name;
        std::size_t size;
        eng::pkg::LoadMethod method;
    };
    using M = eng::pkg::LoadMethod;
    // With qev the name decides: the "data_" names here are stored for Memory and the others for
    // FileOffset. The stream and memory services give their one method whatever the name. The
    // sizes include the edges 0 and 1, and 2049, which is one byte more than two chunks of 1024.
    const std::vector<Case> cases = {
        {"qev", "data_config", 3000, M::Memory},
        {"qev", "data_level_3", 17, M::Memory},
        {"qev", "abcdefg", 3000, M::FileOffset},
        {"qev", "abcdefg", 0, M::FileOffset},
        {"qev", "ui_uiroot.prefab", 1500, M::FileOffset},
        {"stream", "abcdefg", 3000, M::Stream},
        {"stream", "data_config", 2049, M::Stream},
        {"stream", "empty", 0, M::Stream},
        {"memory", "abcdefg", 3000, M::Memory},
        {"memory", "ui_uiroot.prefab", 1, M::Memory},
    };
    BundleDecryptionServices reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.service) + " " + c.name + " " + std::to_string(c.size));
        const Bytes plain = Noise(c.size);
        const fs::path src = dir / "plain" / c.name, stored = dir / "stored" / c.name;
        WriteFile(src, plain);
        std::string error;
        // The name is passed along with the file because the stored form can depend on it, as the
        // FileOffset case below shows. Reading back must use the same name.
        auto r = packer::makeEncryption(c.service)->Encrypt({c.name, src}, error);
        ASSERT_TRUE(r) << error;
        EXPECT_EQ(r->LoadMethod, c.method);
        WriteFile(stored, r->EncryptedData);
        eng::pkg::DecryptFileInfo info{c.name, stored};
        switch (c.method) {
            case M::FileOffset: {
                // The offset is the length of the name: 7 for "abcdefg" and 16 for
                // "ui_uiroot.prefab".
                ASSERT_EQ(reader.loadFromFileOffset(info), c.name.size());
                EXPECT_EQ(Bytes(r->EncryptedData.begin(), r->EncryptedData.begin() + 7),
                          Bytes(7, 0))
                    << "a seven-character name gives seven zeros first";
                // Behind the offset the content is stored unchanged. For the case of size 0 both
                // sides are empty.
                EXPECT_EQ(Bytes(r->EncryptedData.begin() + c.name.size(), r->EncryptedData.end()),
                          plain);
                break;
            }
            case M::Memory: {
                auto back = reader.loadFromMemory(info);
                ASSERT_TRUE(back);
                EXPECT_EQ(*back, plain);
                // Only content that has bytes can be expected to look different once stored.
                if (!plain.empty()) {
                    EXPECT_NE(r->EncryptedData, plain);
                }
                break;
            }
            case M::Stream: {
                // Reads byte by byte, in chunks that do not divide the content evenly, in 1024s
                // and in one go. For 3000 bytes, chunks of 7 give 428 full reads and a last one of
                // 4. The max keeps the last chunk size at 1 or more for empty content, so that end
                // of data is not confused with a request for nothing.
                for (std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(1024),
                                          std::max<std::size_t>(plain.size(), 1)}) {
                    for (std::size_t offset : {std::size_t(0), std::size_t(5)}) {
                        // A new stream for each pair, since the reads below run it to its end.
                        auto s = reader.loadFromStream(info);
                        ASSERT_TRUE(s);
                        // The filler 0xEE makes a write in front of the offset visible.
                        Bytes back, buffer(offset + chunk, 0xEE);
                        // Read returns the number of bytes delivered and 0 at the end. The last
                        // read can be short, so n bytes are copied, not chunk: 2049 bytes in 1024s
                        // come as 1024, 1024, 1 and then 0.
                        while (std::size_t n = s->read(buffer.data(), offset, chunk)) {
                            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + offset,
                                                    [](auto b) { return b == 0xEE; }))
                                << "bytes before the offset stay as they were";
                            back.insert(back.end(), buffer.begin() + offset,
                                        buffer.begin() + offset + n);
                        }
                        EXPECT_EQ(back, plain) << "chunk " << chunk << " offset " << offset;
                    }
                }
                break;
            }
            default:
                FAIL();
        }
    }
    std::string error;
    // The file exists and is readable; the name alone makes qev refuse, with the reason in error.
    EXPECT_FALSE(packer::QEVEncryption().Encrypt({"资源包", dir / "plain" / "abcdefg"}, error));
    EXPECT_NE(error.find("not ASCII"), std::string::npos) << error;
    // An unknown service name yields null and no default, so a caller has to check the result.
    EXPECT_EQ(packer::makeEncryption("zip"), nullptr);
    fs::remove_all(dir);
}

// A real bundle in each form, in a package manifest, opened by the package system offline.
TEST_F(PackageModeOff, ThePackageSystemOpensEachStoredForm) {
    eng::BundleWriter w("note");
    w.add("Note", "text", std::string("milk tea"));
    std::string error;
    auto bytes = w.finish(error);
    ASSERT_TRUE(bytes) << error;
    const fs::path root = dir_ / "pkg";
    WriteFile(dir_ / "note.bundle", *bytes);
    eng::pkg::PackageManifest m;
    m.package = "FormsPackage";
    m.version = "1";
    // The same bundle bytes are stored three times, once in each form, so a difference on loading
    // can come only from the form.
    for (const char* form : {"qev", "stream", "memory"}) {
        std::string name = std::string("sample_") + form;
        auto r = packer::makeEncryption(form)->Encrypt({name, dir_ / "note.bundle"}, error);
        ASSERT_TRUE(r) << error;
        WriteFile(root / (name + ".pkg"), r->EncryptedData);
        // The load method comes from the encryption result, and the size is that of the stored
        // bytes, not of the plain bundle. The form's name doubles as the bundle's tag.
        m.addBundle({name, name + ".pkg", r->LoadMethod, r->EncryptedData.size(), {form}});
        m.addAsset("sample/" + std::string(form), {name, "Note"});
    }
    // The file name, the package field in the manifest and the name given to createPackage are all
    // "FormsPackage".
    std::ofstream(root / "FormsPackage.manifest") << m.format();
    auto& pkg = eng::pkg::PackageSystem::createPackage("FormsPackage");
    // Offline mode reads from buildinRoot, and the decryption services turn each stored form back
    // into a readable bundle.
    auto init = pkg.initialize({.mode = eng::pkg::PlayMode::Offline,
                                .decryption = std::make_shared<BundleDecryptionServices>(),
                                .buildinRoot = root});
    ASSERT_TRUE(RunUntil([&] { return init->isDone(); }, 10));
    ASSERT_TRUE(init->succeeded()) << init->error();
    for (const char* form : {"qev", "stream", "memory"}) {
        SCOPED_TRACE(form);
        // Written with a capital although the manifest says "sample/": looking up an asset ignores
        // case.
        auto h = pkg.loadAssetAsync(std::string("Sample/") + form, eng::TextAsset::kKind);
        ASSERT_TRUE(RunUntil([&] { return h->isDone(); }, 10));
        ASSERT_TRUE(h->succeeded()) << h->error();
        EXPECT_EQ(std::static_pointer_cast<eng::TextAsset>(h->assetObject())->text(), "milk tea");
    }
    // An unknown asset gives a handle that completes as failed, so waiting for it ends and
    // succeeded() tells the outcome.
    auto missing = pkg.loadAssetAsync("sample/none", eng::TextAsset::kKind);
    ASSERT_TRUE(RunUntil([&] { return missing->isDone(); }, 10));
    EXPECT_FALSE(missing->succeeded());
    // The package system is reached through static calls, so it is taken down here and not left
    // for the next test.
    eng::pkg::PackageSystem::destroy();
}

TEST(PackageManifestReader, RefusesWhatWouldMisleadTheLoader) {
    // Each text is paired with a piece of the expected reason, so a refusal on other grounds also
    // fails the test. The "../x" entry would lead out of the package folder, and the last one
    // names bundle "b" while the bundle list is empty.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[]", "not a JSON object"},
        {R"({"package":"P"})", "missing \"version\""},
        {R"({"package":"P","version":"1","bundles":{}})", "not a list"},
        {R"({"package":"P","version":"1","bundles":[{"name":"a","file":"../x"}]})",
         "not a plain file name"},
        {R"({"package":"P","version":"1","bundles":[{"name":"a","file":"a","method":7}]})",
         "load method"},
        {R"({"package":"P","version":"1","bundles":[],"assets":{"x":{"bundle":"b"}}})",
         "unlisted bundle"},
    };
    for (const auto& [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(eng::pkg::PackageManifest::parse(text, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
    std::string error;
    auto m = eng::pkg::PackageManifest::parse(
        R"({"package":"P","version":"2","bundles":[{"name":"a","file":"a.pkg","method":3,"tags":["lv"]}],"assets":{"UI/Main.prefab":{"bundle":"a"}}})",
        error);
    ASSERT_TRUE(m) << error;
    // Method 3 in the text is read as Stream, and the asset entered as "UI/Main.prefab" is found
    // in lower case.
    EXPECT_EQ(m->bundleOf("ui/main.prefab")->method, eng::pkg::LoadMethod::Stream);
    // One matching tag is enough: the bundle has "lv" but not "x".
    EXPECT_TRUE(m->bundle("a")->hasTag({"x", "lv"}));
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

// Two bundles without dependencies, opened through the bundle modules that StartModules brings up,
// so the group is tested over the bundle-manifest loads.
class LoadGroupBundles : public ResourcesTest {
protected:
    void SetUp() override {
        WriteContent({{"ui/a.prefab.bundle", {{"A", {{"name", "A"}}}}, {}},
                      {"ui/b.prefab.bundle", {{"B", {{"name", "B"}}}}, {}}});
        StartModules();
    }
};

TEST_F(LoadGroupBundles, PathsCountOnceAndAFailedLoadCountsAsComplete) {
    std::vector<float> progress;
    auto group = std::make_shared<ResLoadGroup>([&](float p) { progress.push_back(p); });
    // Four adds make three entries: the first two differ only in case and fall together. The last
    // path is not in the content, so its load fails and must still count, or the group would never
    // finish.
    group->AddResLoad("UI/A.prefab.bundle");
    group->AddResLoad("ui/a.PREFAB.bundle");
    group->AddResLoad("ui/b.prefab.bundle");
    group->AddResLoad("ui/missing.prefab.bundle");
    EXPECT_EQ(group->LoadDict().size(), 3u);
    bool finished = false;
    // The lambda is a temporary that is gone after this statement while the routine runs on, so
    // the group and the flag are passed as parameters and not captured. The shared pointer is
    // copied into the coroutine and keeps the group alive; the flag is a reference to the test's
    // local.
    UpdateManager::StartRoutine([](std::shared_ptr<ResLoadGroup> g, bool& f) -> eng::Routine {
        co_await g->WaiteComplete();
        f = true;
    }(group, finished));
    ASSERT_TRUE(RunUntil([&] { return finished; }, 600)) << Joined();
    // One report for each entry, the failed one included, so the last stands at 3 of 3 = 1.0.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(group->AllDone());
}

}  // namespace
}  // namespace gf::test
