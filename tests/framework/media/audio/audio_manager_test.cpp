/*
 * Checks the audio manager itself: building the native preload list, reading the table, storing
 * and announcing volumes, numbering nodes and tearing down. The fixture has already initialised
 * the manager with its own rows, so tests that need another table destroy it first and initialise
 * again. Tables come either as rows passed in directly or as JSON in a bundle built in memory and
 * set as the config resource. The manager and the config reader are process-wide, so each test has
 * to leave them reset.
 */
#include <set>

#include "engine/assets/bundle_writer.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/resources/resources_module.h"
#include "tests/framework/media/audio/audio_fixture.h"

namespace gf::test {
namespace {

class AudioManagerTest : public AudioTest {
protected:
    // Runs before the base destructor and drops the bundle and JSON setting a test left in the
    // process-wide reader.
    ~AudioManagerTest() override { ConfigRead::Reset(); }
    AudioManager& M() { return AudioManager::Instance(); }
    // The manager as at a fresh start.
    void Fresh() { M().Destroy(); }
    // Packs the text as the only asset of an in-memory bundle, under the name AudioConfig, so no
    // file is needed.
    static std::shared_ptr<eng::Bundle> Tables(const std::string& audioConfig) {
        eng::BundleWriter w("data/config.bundle");
        w.add("AudioConfig", "text", audioConfig);
        std::string error;
        auto bytes = w.finish(error);
        return eng::Bundle::openBytes(std::move(*bytes), error);
    }
};

// Bundle services that know one downloaded raw file, `audio/once/x`. Every other name gets an
// empty answer.
class Downloads : public IBundleServices {
public:
    bool CheckContentIntegrity(std::string_view) override { return true; }
    BundleAssetInfo GetAssetBundleInfo(std::string_view) override { return {}; }
    RawAssetInfo GetRawAssetInfo(std::string_view name) override {
        if (name == "audio/once/x") return RawAssetInfo("x", "/data/dl/x", "", 1, false);
        return {};
    }
    bool CheckHaveLocalAsset(std::string_view) override { return false; }
};

TEST_F(AudioManagerTest, PreloadsOneShotsWithTheirNativePathsInOneList) {
    std::vector<std::string> preloads;
    AudioManager::SetNative(
        {.PreloadEffect = [&](const std::string& p) { preloads.push_back(p); }});
    Fresh();
    auto& res = GameFrameEntry::GetModule<ResourcesModule>();
    res.bundleServices = std::make_shared<Downloads>();
    // Row 1 should resolve to a path in the package and row 3 to the downloaded file. Row 2 is a
    // loop and should get no native path.
    M().InitAudioManager({Row(1, AudioActionType::Once, VoiceType::Sound, "Audio/Once/Click"),
                          Row(2, AudioActionType::Loop, VoiceType::Sound, "audio/loop/y"),
                          Row(3, AudioActionType::Once, VoiceType::Sound, "AUDIO/ONCE/x")});
    // Taken away before the checks, so the downloaded path below must have been settled during
    // initialisation.
    res.bundleServices.reset();
    const std::string package = AppSetting::PlatformName() + "/" +
                                KeywordEncryption::GetValue(AppSetting::MineGameName()) + "/";
    // The folders are lower-cased but the file name keeps its case: `Audio/Once/Click` becomes
    // `audio/once/Click`. Every path is followed by a comma, the last one too.
    const std::string expected = package + "audio/once/Click," + "/data/dl/x,";
    EXPECT_EQ(M().PreloadPaths(), expected);
    EXPECT_EQ(preloads, std::vector<std::string>{expected});
    EXPECT_EQ(M().GetAndroidAudioID(1), package + "audio/once/Click");
    // A loop row and an id without a row both give an empty string.
    EXPECT_EQ(M().GetAndroidAudioID(2), "");
    EXPECT_EQ(M().GetAndroidAudioID(99), "");
    ASSERT_TRUE(M().AudioRoot());
    ASSERT_TRUE(M().Listener());
    EXPECT_EQ(M().Listener()->object().name(), "AudioListener");
}

TEST_F(AudioManagerTest, TableIsReadOnceWithItsErrorLines) {
    Fresh();
    problems.clear();
    // With no config resource set, initialising logs one error and leaves the manager
    // uninitialised, so a later call can try again.
    M().InitAudioManager();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("Audio:配置文件AB资源为null"), std::string::npos);
    EXPECT_FALSE(M().IsInitConfig());

    ConfigRead::IsUserJsonUtility = true;
    // Id 5 appears twice: the first row is kept and the second is reported. Row 6 leaves out its
    // kind and path, and its voice type 1 reads as music.
    ConfigRead::configRes = Tables(
        R"({"Datas":[{"id":5,"Ptype":1,"ResPath":"Audio/Once/first"},)"
        R"({"id":5,"Ptype":2,"ResPath":"Audio/Once/second"},{"id":6,"VoiceType":1,"Vol":0.5}]})");
    problems.clear();
    M().InitAudioManager();
    ASSERT_EQ(problems.size(), 1u) << problems.front() << "|" << problems.back();
    EXPECT_NE(problems.front().find("表[音效表]中有相同键(5)"), std::string::npos)
        << problems.front();
    ASSERT_TRUE(M().GetAudioData(5));
    EXPECT_EQ(M().GetAudioData(5)->ResPath, "Audio/Once/first");
    EXPECT_EQ(M().GetAudioData(6)->Voice(), VoiceType::Music);
    EXPECT_EQ(M().GetAudioData(7), nullptr);

    // The new table holds only id 8, so finding 8 or 5 tells which table the manager is using.
    ConfigRead::configRes = Tables(R"({"Datas":[{"id":8}]})");
    M().InitAudioManager();
    EXPECT_FALSE(M().GetAudioData(8)) << "read once";
    M().ClearNode();
    EXPECT_FALSE(M().GetAudioData(5));
    M().InitAudioManager();
    EXPECT_TRUE(M().GetAudioData(8)) << "read again after ClearNode";
}

TEST_F(AudioManagerTest, VolumesAreStoredAndAnnouncedOneEventEach) {
    std::vector<std::pair<VoiceType, float>> seen;
    MsgDispatcher::AddEventListener("GlobalVolumeChange",
                                    MsgDispatcher::EventHandler([&](const Args& a) {
                                        seen.push_back({*a.Get<VoiceType>(0), *a.Get<float>(1)});
                                    }));
    M().SetGameVolume(0.5f);
    // One call for both voices sends two events, music first.
    EXPECT_EQ(seen, (std::vector<std::pair<VoiceType, float>>{{VoiceType::Music, 0.5f},
                                                              {VoiceType::Sound, 0.5f}}));
    EXPECT_EQ(GlobalData::MusicGameVolume(), 0.5f);
    EXPECT_EQ(GlobalData::SoundGameVolume(), 0.5f);
    M().SetMusicGameVolume(VoiceType::Music, 0);
    EXPECT_EQ(GlobalData::MusicGameVolume(), 0.f);
    EXPECT_EQ(GlobalData::SoundGameVolume(), 0.5f);
    // Two events from the joint call and one from the music call.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AudioManagerTest, NodeIdsAreNeverGivenTwice) {
    // `insert` reports false for an id already present, which is how a repeat would show.
    std::set<int> ids;
    for (int i = 0; i < 300; ++i) {
        auto node = M().CreateNode(AudioCompositeType::Parallel);
        ASSERT_TRUE(node);
        EXPECT_GE(node->GetNodeId(), 1);
        EXPECT_LE(node->GetNodeId(), 9999);
        EXPECT_TRUE(ids.insert(node->GetNodeId()).second);
    }
    // 4 is not a known composite type, so no node is made and the count below stays at 300.
    EXPECT_FALSE(M().CreateNode(static_cast<AudioCompositeType>(4)));
    M().DestroyNode(0);  // unknown: nothing
    EXPECT_EQ(M().Nodes().size(), 300u);
    M().DestroyNode(*ids.begin());
    EXPECT_EQ(M().Nodes().size(), 299u);
}

TEST_F(AudioManagerTest, DestroyEndsTheNativePlayerAndForgetsEverything) {
    std::vector<std::string> order;
    AudioManager::SetNative({.End = [&] { order.push_back("end"); }});
    // A loop, so it is still playing when the manager is destroyed and only that call can end it.
    int guid = PlayOne(106);
    Frame();
    Frame();
    // Added beside the fixture's own listener, which still records the event for the count below.
    MsgDispatcher::AddEventListener("AudioPlayEnd", MsgDispatcher::EventHandler([&](const Args&) {
                                        order.push_back("sound ends");
                                    }));
    M().Destroy();
    // The native player is ended before the sounds are, and the sounds still announce their end.
    EXPECT_EQ(order, (std::vector<std::string>{"end", "sound ends"}));
    EXPECT_EQ(Count("AudioPlayEnd", guid), 1);
    EXPECT_FALSE(M().AudioRoot());
    EXPECT_FALSE(M().Listener());
    EXPECT_FALSE(M().IsInitConfig());
    EXPECT_FALSE(UI().ParallelNode()) << "the facade starts afresh";
}

}  // namespace
}  // namespace gf::test
