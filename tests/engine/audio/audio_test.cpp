/*
 * Tests playback position, pausing and spatial sound on a headless player, then the mixer's
 * arithmetic by itself. The fixture steps a fixed 0.1 s per frame, so a test starts a source, runs
 * n frames and expects its time to have moved by n/10 s times the pitch. Its clips have a length
 * but no sound data, so these tests judge positions, voices and parameters, not samples. The mixer
 * test supplies its own samples and checks the output values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace {

using eng::AudioSource;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        dir_ =
            std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        player_ = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .headlessFrameTime = 0.1, .persistentDir = dir_, .logToFile = false});
    }
    ~AudioTest() override {
        // The player goes first, so that nothing of it is still using the folder when that is
        // removed.
        player_.reset();
        std::filesystem::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) player_->frame();
    }
    static std::shared_ptr<eng::AudioClip> clip(float length) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = "click";
        c->length = length;
        return c;
    }
    // Play on awake is turned off before the clip is set, so a source starts only when a test
    // calls play. The returned reference outlives the local handle and relies on the engine
    // keeping the object.
    AudioSource& source(float length, const char* name = "Sound") {
        auto obj = eng::Object::create(name);
        auto& s = obj->add<AudioSource>();
        s.setPlayOnAwake(false);
        s.setClip(clip(length));
        return s;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Player> player_;
};

TEST_F(AudioTest, HeadlessClipEndsOnTime) {
    auto& s = source(1.f);
    EXPECT_FALSE(eng::Audio::current().hasDevice());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(9);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.9f, 1e-4f);
    // The tenth frame brings the position to 1.0 s, the clip's length: the source stops, its time
    // goes back to 0 and the mixer lets go of the voice.
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(eng::Audio::current().mixer().voiceCount(), 0u);
}

TEST_F(AudioTest, LoopWrapsAndKeepsPlaying) {
    auto& s = source(1.f);
    s.setLoop(true);
    s.play();
    // 1.3 s into a 1 s loop is 0.3 s. With looping then turned off, seven more frames reach the
    // end at 1.0 s and the source stops.
    frames(13);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
    s.setLoop(false);
    frames(7);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PositionAdvancesSilentMutedAndUnderTimeScaleZero) {
    struct Case {
        float volume;
        bool mute;
        float timeScale;
        float pitch;
        float after5;  // time after five frames
    };
    // Volume, mute and time scale must leave the position alone; only pitch changes it. Five
    // frames are 0.5 s, so pitch 2 gives 1.0 and pitch 0.5 gives 0.25.
    const Case cases[] = {
        {1, false, 1, 1, 0.5f}, {0, false, 1, 1, 0.5f}, {1, true, 1, 1, 0.5f},
        {1, false, 0, 1, 0.5f}, {1, false, 1, 2, 1.0f}, {1, false, 1, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure text: the first is 1 + 0 + 100 + 1000 =
        // 1101, the muted one 1111.
        SCOPED_TRACE(c.volume + 10 * c.mute + 100 * c.timeScale + 1000 * c.pitch);
        player_->time().timeScale = c.timeScale;
        auto& s = source(2.f);
        s.setVolume(c.volume);
        s.setMute(c.mute);
        s.setPitch(c.pitch);
        s.play();
        frames(5);
        EXPECT_NEAR(s.time(), c.after5, 1e-4f);
        EXPECT_TRUE(s.isPlaying());
        s.stop();
    }
}

TEST_F(AudioTest, PauseHoldsSeekMovesStopResets) {
    auto& s = source(3.f);
    s.setTime(1.f);  // while stopped: where play starts
    s.play();
    frames(2);
    EXPECT_NEAR(s.time(), 1.2f, 1e-4f);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    frames(5);
    EXPECT_NEAR(s.time(), 1.2f, 1e-4f);
    s.unpause();
    frames(1);
    EXPECT_NEAR(s.time(), 1.3f, 1e-4f);
    s.setTime(2.5f);
    frames(2);
    EXPECT_NEAR(s.time(), 2.7f, 1e-4f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    // Starts at 0, not at the 1.0 s set before the first play: stop has dropped the earlier
    // position.
    s.play();  // from the start again
    frames(1);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
}

// Audio can be held directly or through the application's pause, which also makes paused() true.
// Frames still run during both, yet the positions stay at 0.2 s and then 0.3 s.
TEST_F(AudioTest, ApplicationPauseHoldsEverySource) {
    auto& a = source(5.f, "A");
    auto& b = source(5.f, "B");
    a.play();
    b.play();
    frames(2);
    eng::Audio::current().setPaused(true);
    frames(4);
    eng::Audio::current().setPaused(false);
    frames(1);
    EXPECT_NEAR(a.time(), 0.3f, 1e-4f);
    EXPECT_NEAR(b.time(), 0.3f, 1e-4f);
    player_->app().setPause(true);  // in the background
    frames(3);
    EXPECT_NEAR(a.time(), 0.3f, 1e-4f);
    EXPECT_TRUE(eng::Audio::current().paused());
    player_->app().setPause(false);
    frames(1);
    EXPECT_NEAR(a.time(), 0.4f, 1e-4f);
}

TEST_F(AudioTest, PlayOnAwakeDisableAndDestroy) {
    auto obj = eng::Object::create("Music");
    // Made inactive before the source is added, so that the clip is in place when activation
    // triggers play on awake. Later, switching off and on again must leave one voice, not two.
    obj->setActive(false);
    auto& s = obj->add<AudioSource>();
    s.setClip(clip(10.f));
    obj->setActive(true);  // play on awake is on by default
    EXPECT_TRUE(s.isPlaying());
    obj->setActive(false);
    EXPECT_FALSE(s.isPlaying());
    obj->setActive(true);
    auto& mixer = eng::Audio::current().mixer();
    EXPECT_EQ(mixer.voiceCount(), 1u);
    eng::destroy(obj.get());
    frames(1);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioTest, SpatialBlendAttenuatesAndPansFromTheListener) {
    auto ears = eng::Object::create("AudioListener");
    ears->add<eng::AudioListener>();
    auto& s = source(10.f);
    s.object().transform().setPosition({10, 0, 0});
    s.setMinDistance(1);
    s.setMaxDistance(50);
    s.play();

    struct Case {
        float blend;
        eng::Vec3 at;
        float gain, pan;
    };
    // Full 3D gain is the minimum distance over the distance: 1/10 = 0.1 and 1/4 = 0.25. It is
    // held at 1 inside the minimum and is 0 at 60, beyond the maximum of 50. Blend mixes this with
    // the flat sound, so 0.5 gives (1 + 0.1) / 2 = 0.55 and half the pan.
    const Case cases[] = {
        {0, {10, 0, 0}, 1, 0},           {1, {10, 0, 0}, 0.1f, 1}, {1, {-4, 0, 0}, 0.25f, -1},
        {0.5f, {10, 0, 0}, 0.55f, 0.5f}, {1, {0.5f, 0, 0}, 1, 1},  {1, {60, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        s.setSpatialBlend(c.blend);
        s.object().transform().setPosition(c.at);
        const eng::VoiceParams p = s.voiceParams();
        EXPECT_NEAR(p.gain, c.gain, 1e-4f);
        EXPECT_NEAR(p.pan, c.pan, 1e-4f);
    }
    // The listener turned half round: the right is now the left.
    ears->transform().setEulerAngles({0, 180, 0});
    s.object().transform().setPosition({10, 0, 0});
    EXPECT_NEAR(s.voiceParams().pan, -1, 1e-4f);
}

TEST_F(AudioTest, OnlyOneListener) {
    auto first = eng::Object::create("First");
    auto& a = first->add<eng::AudioListener>();
    auto second = eng::Object::create("Second");
    second->add<eng::AudioListener>();
    EXPECT_EQ(eng::Audio::current().listener(), &a);
    // The active second listener does not take over when the first is switched off; the current
    // listener becomes null.
    first->setActive(false);
    EXPECT_EQ(eng::Audio::current().listener(), nullptr);
}

TEST(Mixer, MixesSampleExactWithLoopPitchAndPan) {
    eng::Mixer mixer;
    auto pcm = std::make_shared<eng::Pcm>();
    pcm->rate = 4;
    pcm->channels = 1;
    pcm->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    pcm->length = 1.0;
    const auto id = mixer.start(pcm, 0, {.gain = 1, .pan = 0, .pitch = 1, .loop = true});
    float out[12];
    // The output rate equals the clip's rate of 4, so each output frame takes exactly one sample.
    // Six stereo frames fill the 12 floats, left and right in turn, and pan 0 gives both sides the
    // full level.
    mixer.mix(out, 6, 4);
    const float expect[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (int f = 0; f < 6; ++f) {
        EXPECT_NEAR(out[2 * f], expect[f], 1e-5f);
        EXPECT_NEAR(out[2 * f + 1], expect[f], 1e-5f);
    }
    double at = 0;
    ASSERT_TRUE(mixer.position(id, at));
    // Six frames at 4 per second are 1.5 s, which wraps to 0.5 in the 1 s loop.
    EXPECT_NEAR(at, 0.5, 1e-9);

    // Hard right at double speed, no loop: every other sample, then the voice ends.
    mixer.set(id, {.gain = 1, .pan = 1, .pitch = 2, .loop = false});
    // Goes on from 0.5 s, which is the third sample, 0.3, heard on the right only. Double speed
    // then moves 2/4 s to 1.0, the end, so the second frame is silent and the voice is over.
    mixer.mix(out, 2, 4);
    EXPECT_NEAR(out[0], 0.f, 1e-5f);
    EXPECT_NEAR(out[1], 0.3f, 1e-5f);
    EXPECT_EQ(out[3], 0.f);  // position 1.0: past the end
    EXPECT_FALSE(mixer.playing(id));
}

}  // namespace
