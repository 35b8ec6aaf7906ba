// The parallel node's pooled actions: steady play makes no new action, registration or
// listener, and a pooled action is never handed to a second sound while the first still needs
// i
#include <set>

#include "bench/support/counting_new.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/update_manager.h"
#include "tests/framework/media/audio/audio_fixture.h"

namespace gf::test {
namespace {

class AudioPoolTest : public AudioTest {
protected:
    // Heap calls made while f runs.
    template <class F>
    std::int64_t Allocations(F&& f) {
        benchsupport::allocations = 0;
        benchsupport::counting = true;
        f();
        benchsupport::counting = false;
        return benchsupport::allocations.load();
    }
    // Each GUID started once and ended once, after `length` seconds of play.
    void ExpectPlayedWhole(const std::vector<int>& guids, double length) {
        for (int guid : guids) {
            EXPECT_EQ(Count("AudioPlayStart", guid), 1) << guid;
            EXPECT_EQ(Count("AudioPlayEnd", guid), 1) << guid;
            EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - TimeOf("AudioPlayStart", guid), length, 0.11)
                << guid;
        }
    }
};

TEST_F(AudioPoolTest, SoundsStartedInSteadyPlayMakeNoNewActionRegistrationOrListener) {
    // Warm: half-second sounds one a frame, so about ten sound at once and the rest are done.
    std::vector<int> guids;
    for (int i = 0; i < 40; ++i) guids.push_back(PlayOne(109)), Frame();
    RunTo(seconds() + 1);
    const std::size_t pool = Parallel().PoolSize();
    const std::size_t handles = UpdateManager::Instance().HandleCount();
    const int live = AudioActionBase::LiveCount();
    ASSERT_LT(pool, 20u);
    for (int i = 0; i < 100; ++i) guids.push_back(PlayOne(109)), Frame();
    RunTo(seconds() + 1);
    EXPECT_EQ(Parallel().PoolSize(), pool);
    EXPECT_EQ(UpdateManager::Instance().HandleCount(), handles);
    EXPECT_EQ(AudioActionBase::LiveCount(), live);
    EXPECT_EQ(std::set<int>(guids.begin(), guids.end()).size(), guids.size());
    ExpectPlayedWhole(guids, 0.5);

    // A sound whose clip never has to load (an id the table lacks, as in the board's bench)
    // costs nothing at all once warm: its action, callbacks, registration and volume listener
    // are all reused.
    CLog::SetIsShowLog(false);
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 20; ++i) UI().PlayParallel(999);
              }),
              0);
    CLog::SetIsShowLog(true);
}

TEST_F(AudioPoolTest, FramesWhileSoundsPlayLoopAndFadeAllocateNothing) {
    for (int id : {103, 105, 106, 110}) UI().PlayParallel(id);
    UI().Play(AudioCompositeType::Single, {104});
    UI().Play(AudioCompositeType::Sequence, {101, 109});
    Frame(), Frame(), Frame();  // loaded and started: the fades in are under way
    ASSERT_EQ(Count("AudioPlayStart"), 6);
    EXPECT_EQ(Allocations([&] {
                  for (int i = 0; i < 10; ++i) Frame();
              }),
              0);
    EXPECT_EQ(Count("AudioPlayEnd"), 0);
}

TEST_F(AudioPoolTest, VolumeChangesReachPooledSoundsAndThosePastTheCap) {
    auto volumeOf = [&](int guid) {
        auto* action = Parallel().Action(guid);
        return action && action->GetAudioSource() ? action->GetAudioSource()->volume() : -1.f;
    };
    std::vector<int> guids;
    for (std::size_t i = 0; i < AudioParallel::kPoolCap + 2; ++i) guids.push_back(PlayOne(101));
    Frame(), Frame();
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.5f);
    for (int guid : guids) EXPECT_FLOAT_EQ(volumeOf(guid), 0.5f) << guid;
    // Clearing the bus drops the node's relay with every listener; the next sound enters it
    // again.
    MsgDispatcher::ClearEvent();
    guids.push_back(PlayOne(101));
    Frame(), Frame();
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.25f);
    EXPECT_FLOAT_EQ(volumeOf(guids.front()), 0.25f);
    EXPECT_FLOAT_EQ(volumeOf(guids.back()), 0.25f);
}

TEST_F(AudioPoolTest, APooledActionIsNeverHandedToASecondSoundWhileTheFirstNeedsIt) {
    const auto n = static_cast<int>(AudioParallel::kPoolCap);
    struct Case {
        const char* what;
        // Starts sounds, answers the GUIDs that must each play whole, and their length.
        std::function<std::vector<int>()> play;
        double length;
    } cases[] = {
        {"more sounds at once than the pool holds",
         [this, n] {
             std::vector<int> g;
             for (int i = 0; i < n + 5; ++i) g.push_back(PlayOne(101));
             return g;
         },
         5},
        {"a sound stopped and another started in the same frame",
         [this] {
             const int a = PlayOne(109);
             Frame(), Frame();
             UI().StopParallelAudioByGUID(a);
             return std::vector<int>{PlayOne(109)};
         },
         0.5},
        {"a sound started by the end of another",
         [this] {
             auto next = std::make_shared<int>(0);
             const int a = PlayOne(109);
             MsgDispatcher::AddEventListener(
                 "AudioPlayEnd", MsgDispatcher::EventHandler([this, a, next](const Args& args) {
                     if (args.Get<int>(0).value_or(0) == a && *next == 0) *next = PlayOne(109);
                 }));
             RunTo(seconds() + 1);
             EXPECT_NE(*next, 0);
             return std::vector<int>{a, *next};
         },
         0.5},
        {"a sound stopped while its clip loads, and another started",
         [this] {
             hold = true;
             const int a = PlayOne(109);
             Frame();
             UI().StopParallelAudioByGUID(a);
             const int b = PlayOne(109);
             Frame();
             hold = false;
             Deliver();
             return std::vector<int>{b};
         },
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        const std::vector<int> guids = c.play();
        RunTo(seconds() + c.length + 1);
        ExpectPlayedWhole(guids, c.length);
        EXPECT_LE(Parallel().PoolSize(), AudioParallel::kPoolCap);
        EXPECT_EQ(Parallel().ActionCount(), 0u);
        EXPECT_EQ(Parallel().Root()->childCount(), 0u) << "every sound object is gone";
    }
}

}  // namespace
}  // namespace gf::test
