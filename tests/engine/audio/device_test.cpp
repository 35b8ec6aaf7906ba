#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/assets/types.h"
#include "engine/audio/device.h"

namespace {

// A PCM WAV: 16-bit mono at `rate`, every sample `value`.
std::vector<std::uint8_t> wav(int rate, int samples, std::int16_t value) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    put("RIFF", 4);
    u32(36 + data);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(data);
    for (int i = 0; i < samples; ++i) put(&value, 2);
    return out;
}

// The real decode path, on SDL's silent dummy output so no sound card is needed.
TEST(AudioDevice, DecodesWavToStereoFloatsAtTheDeviceRate) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();

    eng::AudioClip clip;
    clip.name = "tone";
    clip.bytes = wav(22050, 11025, 16384);
    auto pcm = device.decode(clip);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->rate, device.rate());
    EXPECT_NEAR(pcm->length, 0.5, 0.01);
    ASSERT_GT(pcm->samples.size(), 1000u);
    EXPECT_NEAR(pcm->samples[1000], 0.5f, 0.01f);

    eng::AudioClip broken;
    broken.name = "broken";
    broken.bytes = {1, 2, 3, 4};
    EXPECT_EQ(device.decode(broken), nullptr);
}

// Long clips keep their 16-bit samples and mix the same as a decoded copy would.
TEST(AudioDevice, LongClipsKeepTheirSamplesAndMixLikeDecodedOnes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    eng::AudioClip music;
    music.name = "music";
    music.bytes = wav(22050, 22050 * 6, 16384);
    auto pcm = device.decode(music);
    ASSERT_TRUE(pcm);
    EXPECT_TRUE(pcm->samples.empty()) << "no float copy of a long clip";
    EXPECT_EQ(pcm->stream.size(), 22050u * 6);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_NEAR(pcm->length, 6.0, 1e-6);

    // The same samples as floats: both voices must mix identically, looping included.
    auto floats = std::make_shared<eng::Pcm>(*pcm);
    floats->stream.clear();
    for (std::int16_t v : pcm->stream) floats->samples.push_back(static_cast<float>(v) / 32768.f);
    eng::Mixer a, b;
    eng::VoiceParams loop{.gain = 0.8f, .pan = 0.3f, .pitch = 1.5f, .loop = true};
    a.start(pcm, 5.9, loop);
    b.start(floats, 5.9, loop);
    std::vector<float> outA(2 * 9000), outB(2 * 9000);
    a.mix(outA.data(), 9000, 44100);
    b.mix(outB.data(), 9000, 44100);
    EXPECT_EQ(outA, outB);
    EXPECT_NEAR(outA[2 * 8000], 0.8f * 0.5f * 0.7f, 1e-3) << "left side, after the loop";
    double at = 0;
    ASSERT_TRUE(a.position(1, at));
    EXPECT_NEAR(at, std::fmod(5.9 + 9000 * 1.5 / 44100, 6.0), 1e-3);
}

}  // namespace
