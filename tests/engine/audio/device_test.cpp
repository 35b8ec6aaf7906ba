#include <gtest/gtest.h>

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

}  // namespace
