/*
 * Plays table rows through the facade's parallel node and checks when each sound starts, how loud
 * it is and when it ends. A test asks for a row by id, steps scripted frames until the start event
 * has been recorded, and measures later times from that event. Volume and play position are read
 * from the engine source behind the action, so they can be had only while the node still gives
 * that action out. The later tests cover native playback, stops during a load, the return of
 * clips, rows or clips that are missing, and a sound object destroyed from outside.
 */
#include <fmt/format.h>

#include "tests/framework/media/audio/audio_fixture.h"

namespace gf::test {
namespace {

class AudioActionTest : public AudioTest {
protected:
    // Plays id on the parallel node and runs until its sound has started.
    int Started(int id) {
        // Ten frames are half a second at the default step, ample for the one-frame load. While
        // `hold` is set no start can come, so tests that hold clips call PlayOne instead.
        int guid = PlayOne(id);
        for (int i = 0; i < 10 && Count("AudioPlayStart", guid) == 0; ++i) Frame();
        EXPECT_EQ(Count("AudioPlayStart", guid), 1) << id;
        return guid;
    }
    // Null once the node no longer gives the action out, which tests use as a sign that the sound
    // is over.
    eng::AudioSource* Source(int guid) {
        auto* action = Parallel().Action(guid);
        return action ? action->GetAudioSource() : nullptr;
    }
    // A missing source reads as -1, below any real volume, so it cannot pass for silence where 0
    // is expected.
    float Volume(int guid) {
        auto* s = Source(guid);
        return s ? s->volume() : -1.f;
    }
};

TEST_F(AudioActionTest, OneShotsEndByPlayPositionAlsoAtTimeScaleZero) {
    // Rows 101 and 102 share a five-second clip. 101 has no end time and lasts the whole 5 s,
    // while 102 is cut at its end time of 2 s.
    struct Case {
        int id;
        float timeScale;
        double length;
    } cases[] = {{101, 1, 5}, {102, 1, 2}, {101, 0, 5}, {102, 0, 2}};
    for (const auto& c : cases) {
        player.time().timeScale = c.timeScale;
        int guid = Started(c.id);
        const double start = TimeOf("AudioPlayStart", guid);
        // One second past the longest case. RunTo counts unscaled time, so it also gets there at
        // time scale 0.
        RunTo(start + 6);
        EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - start, c.length, 0.11)
            << c.id << " at time scale " << c.timeScale;
        EXPECT_FALSE(Parallel().Action(guid));
    }
}

TEST_F(AudioActionTest, PausedOneShotDoesNotEnd) {
    int guid = Started(101);
    const double start = TimeOf("AudioPlayStart", guid);
    RunTo(start + 1);
    UI().PauseParallerNode(true);
    RunTo(start + 8);
    // The pause began 1 s in, so at 8 s a sound that ignored it would have ended 3 s ago.
    EXPECT_EQ(Count("AudioPlayEnd", guid), 0);
    UI().PauseParallerNode(false);
    RunTo(start + 13);
    // 1 s played, 7 s paused and the remaining 4 s of the five-second clip make 12 s.
    EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - start, 12, 0.11);
}

TEST_F(AudioActionTest, FadeRampsOnTheWallClockAtEveryTimeScale) {
    // The ten-second clip ramps up over its first second and down over its last, hence half volume
    // at 0.5 s and at 9.5 s. The tolerance of 0.06 is just over the 0.05 that one frame moves a
    // full ramp.
    struct Sample {
        double at;
        float volume;
    } samples[] = {{0, 0}, {0.5, 0.5}, {1, 1}, {5, 1}, {9, 1}, {9.5, 0.5}};
    for (float scale : {1.f, 0.f}) {
        player.time().timeScale = scale;
        int guid = Started(103);
        const double start = TimeOf("AudioPlayStart", guid);
        for (const auto& s : samples) {
            RunTo(start + s.at);
            EXPECT_NEAR(Volume(guid), s.volume, 0.06) << s.at << " s at time scale " << scale;
        }
        RunTo(start + 10.5);
        EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - start, 10, 0.11) << scale;
        EXPECT_FALSE(Source(guid));
    }
}

TEST_F(AudioActionTest, FadeWithEndTimeGoesOutOnceAndEndsThere) {
    // Row 104 ends its ten-second clip at 6 s, so the fade-out runs from 5 s to 6 s and stands at
    // half at 5.5 s.
    int guid = Started(104);
    const double start = TimeOf("AudioPlayStart", guid);
    RunTo(start + 4.9);
    EXPECT_NEAR(Volume(guid), 1, 0.01);
    RunTo(start + 5.5);
    EXPECT_NEAR(Volume(guid), 0.5, 0.06);
    RunTo(start + 7);
    EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - start, 6, 0.11);
    EXPECT_EQ(Count("AudioPlayEnd", guid), 1);
}

TEST_F(AudioActionTest, LoopFadeDipsAroundEveryLoopPointWithoutMovingThePlayPosition) {
    struct Sample {
        double at;
        float volume;
        // Positions are those of a thirty-second clip: 59.5 s after the start is 29.5 s into the
        // second round.
        float position;
    } samples[] = {{29.5, 0.5, 29.5}, {30, 0, 0},        {30.5, 0.5, 0.5},
                   {31, 1, 1},        {59.5, 0.5, 29.5}, {60.5, 0.5, 0.5}};
    int guid = Started(105);
    const double start = TimeOf("AudioPlayStart", guid);
    for (const auto& s : samples) {
        RunTo(start + s.at);
        EXPECT_NEAR(Volume(guid), s.volume, 0.06) << s.at;
        auto* source = Source(guid);
        ASSERT_TRUE(source);
        const float pos = source->time();
        // Either side of the loop point counts as a match: with 0 expected, a reading of 29.95 is
        // one frame early, though the plain difference is 29.95.
        EXPECT_TRUE(std::abs(pos - s.position) < 0.11f || std::abs(pos - s.position) > 29.8f)
            << s.at << " s: position " << pos;
    }
    EXPECT_EQ(Count("AudioPlayEnd", guid), 0);
}

TEST_F(AudioActionTest, SecondStopOfAFadingSoundDisposesWithoutItsEnd) {
    // Stopping during the loop-point dip counts as the second stop as well.
    for (auto [id, at] : {std::pair{103, 2.0}, std::pair{105, 29.5}}) {
        int guid = Started(id);
        const double start = TimeOf("AudioPlayStart", guid);
        RunTo(start + at);
        // At 2 s row 103 is at full volume, so this first stop only begins its fade. Row 105 at
        // 29.5 s is already fading out and needs no extra stop.
        if (id == 103) UI().StopParallelAudioByGUID(guid);
        auto* action = Parallel().Action(guid);
        ASSERT_TRUE(action);
        UI().StopParallelAudioByGUID(guid);
        EXPECT_TRUE(action->IsDisposed()) << id;
        // Twice the length of the one-second fade, so an end event sent late would still be
        // counted.
        RunTo(start + at + 2);
        EXPECT_EQ(Count("AudioPlayEnd", guid), 0) << id;
    }
}

TEST_F(AudioActionTest, StopFadeStartsFromTheCurrentVolume) {
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Music, 0.5f);
    int guid = Started(103);
    const double start = TimeOf("AudioPlayStart", guid);
    RunTo(start + 2);
    EXPECT_NEAR(Volume(guid), 0.5, 0.01);
    UI().StopParallelAudioByGUID(guid);
    Frame();
    // The one-second fade starts from 0.5, not from the row's full volume: one frame takes off a
    // twentieth, 0.5 * 0.95 = 0.475. Half a second in, 0.25 is left.
    EXPECT_NEAR(Volume(guid), 0.475, 0.03) << "no jump down when the stop begins";
    RunTo(start + 2.5);
    EXPECT_NEAR(Volume(guid), 0.25, 0.03);
    RunTo(start + 3.2);
    EXPECT_NEAR(TimeOf("AudioPlayEnd", guid) - start, 3, 0.11);
}

TEST_F(AudioActionTest, VolumeEventsOfTheirOwnVoiceAndRetargetingMidRamp) {
    int fade = Started(103);
    int loop = Started(106);
    const double start = TimeOf("AudioPlayStart", fade);
    RunTo(start + 0.5);
    // This message carries the voice type but no volume.
    MsgDispatcher::SendMessage("GlobalVolumeChange", Args::Of(VoiceType::Sound));
    EXPECT_NEAR(Volume(loop), 0.8, 0.001) << "one argument changes nothing";
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.5f);
    // The row's own volume times the voice's volume, 0.8 * 0.5, in force without a frame in
    // between.
    EXPECT_NEAR(Volume(loop), 0.4, 0.001);
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Music, 0.5f);
    RunTo(start + 0.75);
    // The ramp keeps its progress and only its target changes: 0.75 of the way to 0.5 is 0.375.
    EXPECT_NEAR(Volume(fade), 0.375, 0.03) << "the ramp goes on towards the new target";
    RunTo(start + 1.2);
    EXPECT_NEAR(Volume(fade), 0.5, 0.001);
    EXPECT_NEAR(Volume(loop), 0.4, 0.001) << "music events leave sounds alone";
}

// Writes each native call down as text. `answer` is what PlayEffect returns: 7 is the id expected
// back in the stop call, and 0 means the player did not take the sound.
struct NativeLog {
    std::vector<std::string> calls;
    int answer = 7;
};

TEST_F(AudioActionTest, NativeOneShotsSoundThroughTheEffectPlayer) {
    NativeLog log;
    AudioManager::SetNative({
        .PlayEffect =
            [&log](const std::string& path, bool loop, float pitch, float pan, float gain) {
                log.calls.push_back(
                    fmt::format("play {} {} {} {} {}", path, loop, pitch, pan, gain));
                return log.answer;
            },
        .StopEffect = [&log](int id) { log.calls.push_back(fmt::format("stop {}", id)); },
        .SetEffectsVolume = [&log](float v) { log.calls.push_back(fmt::format("volume {}", v)); },
    });
    const std::string path = AudioManager::Instance().GetAndroidAudioID(101);
    ASSERT_FALSE(path.empty());
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.5f);

    int guid = Started(101);
    // The whole log is this one entry, so the volume set before the play was not sent as a call of
    // its own. It arrives as the gain, 1 * 0.5.
    EXPECT_EQ(log.calls, std::vector<std::string>{"play " + path + " false 1 0 0.5"});
    EXPECT_EQ(Volume(guid), 0) << "the engine source only measures time";
    UI().PauseParallerNode(true);
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.8f);
    // Longer than the five-second clip, so only the pause can be holding the end back.
    RunTo(seconds() + 6);
    EXPECT_EQ(log.calls.back(), "volume 0.8") << "pause leaves the native sound alone";
    EXPECT_EQ(Count("AudioPlayEnd", guid), 0);
    UI().PauseParallerNode(false);
    Frame();
    UI().StopParallelAudioByGUID(guid);
    EXPECT_EQ(log.calls.back(), "stop 7");
    EXPECT_EQ(Count("AudioPlayEnd", guid), 1);

    log.answer = 0;  // the player declines: the engine plays it
    int engine = Started(101);
    EXPECT_NEAR(Volume(engine), 0.8, 0.001);
    UI().StopParallelAudioByGUID(engine);
    // `rfind` at position 0 is a starts-with test: the declined play is still the last call.
    EXPECT_EQ(log.calls.back().rfind("play", 0), 0u) << "nothing native to stop";
}

TEST_F(AudioActionTest, ActionStoppedWhileLoadingNeverSoundsAndGivesItsClipBack) {
    hold = true;
    // One row each of the once, fade and loop kinds.
    for (int id : {101, 103, 110}) {
        int guid = PlayOne(id);
        Frame();
        UI().StopParallelAudioByGUID(guid);
        EXPECT_FALSE(Parallel().Action(guid)) << id;
        // The load finishes only after the stop. The two frames that follow give a late start the
        // chance to show itself.
        Deliver();
        Frame();
        Frame();
        EXPECT_EQ(Count("AudioPlayStart", guid), 0) << id;
        EXPECT_EQ(Parallel().Root()->childCount(), 0u) << id;
    }
    // Each clip comes back exactly once, under the lower-case location it was requested by.
    EXPECT_EQ(unloads,
              (std::vector<std::string>{"audio/once/five", "audio/music/ten", "audio/loop/two"}));
}

TEST_F(AudioActionTest, ClipsReleaseByReferenceCount) {
    int first = PlayOne(109);
    Frame();
    int second = PlayOne(109);
    // The second request asks the source again although the first clip is already there, so each
    // load must be matched by an unload.
    EXPECT_EQ(loads.size(), 2u);
    for (int i = 0; i < 20 && Count("AudioPlayEnd", first) == 0; ++i) Frame();
    ASSERT_EQ(Count("AudioPlayEnd", first), 1);
    EXPECT_EQ(unloads.size(), 1u);
    ASSERT_TRUE(Source(second));
    EXPECT_TRUE(Source(second)->isPlaying()) << "the first's end keeps the second's clip";
    // The second sound was requested one frame after the first, so four more frames are enough for
    // it to end.
    RunTo(seconds() + 0.2);
    EXPECT_EQ(unloads.size(), 2u);
}

TEST_F(AudioActionTest, MissingRowOrClipPlaysNothingAndSaysSo) {
    const int live = AudioActionBase::LiveCount();
    // 999 has no row at all, while 108 has a row whose clip the source answers with null.
    for (int id : {999, 108}) {
        problems.clear();
        int guid = PlayOne(id);
        RunTo(seconds() + 0.5);
        EXPECT_EQ(Count("AudioPlayStart", guid) + Count("AudioPlayEnd", guid), 0) << id;
        EXPECT_EQ(problems.size(), 1u) << id;
        EXPECT_EQ(AudioActionBase::LiveCount(), live) << id;
    }
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

// The pruner destroys sound objects behind the manager's back: the weak handle reads empty
// and the action ends there (its end told once), instead of waiting forever.
TEST_F(AudioActionTest, SoundObjectDestroyedBehindTheActionEndsIt) {
    // A looping row, which would not end by itself during the test.
    int guid = Started(106);
    ASSERT_TRUE(Source(guid));
    eng::destroy(&Source(guid)->object());
    Frame();
    EXPECT_EQ(Count("AudioPlayEnd", guid), 1);
    EXPECT_FALSE(Parallel().Action(guid));
    Frame();
    EXPECT_EQ(Count("AudioPlayEnd", guid), 1);
}

}  // namespace
}  // namespace gf::test
