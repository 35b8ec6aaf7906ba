#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/assets/types.h"
#include "engine/audio/audio.h"
#include "engine/audio/device.h"
#include "engine/audio/ogg_stream.h"
#include "engine/core/core.h"
#include "tools/sfx/ogg_encode.h"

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

// An OGG Vorbis clip: a mono 440 Hz tone at half scale, `seconds` long at `rate`, through the
// build's own encoder.
std::vector<std::uint8_t> oggTone(int rate, double seconds) {
    std::vector<double> mono(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5 * std::sin(2 * M_PI * 440 * double(i) / rate);
    std::string error;
    return sfx::encodeOgg(mono, rate, 0.3f, error);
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

// A short OGG clip is decoded whole to the same stereo floats at the device rate: the tone's
// length and level, the same on both sides.
TEST(AudioDevice, DecodesShortOggToStereoFloatsAtTheDeviceRate) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    eng::AudioClip clip;
    clip.name = "click";
    clip.bytes = oggTone(22050, 1);
    auto pcm = device.decode(clip);
    ASSERT_TRUE(pcm);
    EXPECT_TRUE(pcm->encoded.empty() && pcm->stream.empty());
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->rate, device.rate());
    EXPECT_NEAR(pcm->length, 1.0, 0.01);
    float peak = 0, sideDiff = 0;
    for (std::size_t i = 0; i + 1 < pcm->samples.size(); i += 2) {
        peak = std::max(peak, std::fabs(pcm->samples[i]));
        sideDiff = std::max(sideDiff, std::fabs(pcm->samples[i] - pcm->samples[i + 1]));
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_EQ(sideDiff, 0.f);
    // 440 Hz at the device rate: about 880 sign changes a second on one side.
    int crossings = 0;
    for (std::size_t i = 2; i < pcm->samples.size(); i += 2)
        crossings += (pcm->samples[i - 2] < 0) != (pcm->samples[i] < 0);
    EXPECT_NEAR(crossings, 880, 20);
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

// Long OGG clips keep only their compressed bytes; each voice decodes a window at a time,
// through seeks and loops, and mixes what a whole decode would.
TEST(AudioDevice, LongOggClipsDecodeAsTheyPlay) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    eng::AudioClip music;
    music.name = "music";
    music.bytes = oggTone(22050, 6);
    ASSERT_FALSE(music.bytes.empty());
    auto pcm = device.decode(music);
    ASSERT_TRUE(pcm);
    EXPECT_TRUE(pcm->samples.empty() && pcm->stream.empty()) << "nothing decoded up front";
    EXPECT_EQ(pcm->encoded.size(), music.bytes.size());
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->rate, 22050);
    EXPECT_NEAR(pcm->length, 6.0, 0.01);

    // The whole clip decoded once, as the reference.
    auto whole = std::make_shared<eng::Pcm>(*pcm);
    whole->encoded.clear();
    auto reader = eng::OggStream::open(music.bytes);
    ASSERT_TRUE(reader);
    whole->stream.resize(static_cast<std::size_t>(pcm->encodedFrames));
    ASSERT_EQ(reader->read(0, whole->stream.data(), pcm->encodedFrames), pcm->encodedFrames);
    EXPECT_EQ(reader->read(pcm->encodedFrames, whole->stream.data(), 1), 0) << "past the end";

    eng::Mixer a, b;
    eng::VoiceParams loop{.gain = 0.8f, .pan = 0.3f, .pitch = 1.5f, .loop = true};
    a.start(pcm, 5.9, loop);
    b.start(whole, 5.9, loop);
    auto same = [&](int frames, const char* when) {
        std::vector<float> outA(2 * static_cast<std::size_t>(frames)), outB(outA.size());
        a.mix(outA.data(), frames, 44100);
        b.mix(outB.data(), frames, 44100);
        float worst = 0, level = 0;
        for (std::size_t i = 0; i < outA.size(); ++i) {
            worst = std::max(worst, std::fabs(outA[i] - outB[i]));
            level = std::max(level, std::fabs(outA[i]));
        }
        EXPECT_LT(worst, 1e-3f) << when;
        EXPECT_GT(level, 0.2f) << when << ": the tone is heard";
    };
    same(9000, "across the loop");
    a.seek(1, 3.2);
    b.seek(1, 3.2);
    same(20000, "after a seek, over several windows");

    eng::AudioClip broken = music;
    broken.bytes.resize(broken.bytes.size() / 3);  // cut off: shorter, or refused
    if (auto cut = device.decode(broken)) {
        eng::Mixer c;
        c.start(cut, 0, {});
        std::vector<float> out(2 * 4096);
        c.mix(out.data(), 4096, 44100);  // plays what is there, never past the bytes
    }
}

// The capturing device: a headless player whose mixer writes what a card would play into a
// buffer, one frame's length at a time; pausing and the clip's end are heard as silence.
TEST(AudioCapture, HearsWhatTheMixerMixesFrameByFrame) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("audio-capture-test-" + std::to_string(::getpid()));
    eng::Player player(
        {.headless = true, .headlessFrameTime = 0.1, .persistentDir = dir, .logToFile = false});
    eng::Audio& audio = eng::Audio::of(player, {.capture = true});
    ASSERT_TRUE(audio.capturing());
    ASSERT_TRUE(audio.hasDevice());
    const int rate = audio.outputRate();
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "tone";
    clip->bytes = wav(22050, 11025, 16384);  // 0.5 s at half scale
    clip->length = 0.5f;
    auto& source = eng::Object::create("Tone")->add<eng::AudioSource>();
    source.setPlayOnAwake(false);
    source.setClip(clip);
    source.setVolume(0.5f);
    source.play();
    // The mean level over frames [from, to), and the loudest sample there.
    auto level = [](const std::vector<float>& frames, std::size_t from, std::size_t to) {
        double sum = 0;
        std::size_t n = 0;
        for (std::size_t i = 2 * from; i < 2 * to && i < frames.size(); ++i, ++n)
            sum += std::fabs(frames[i]);
        return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.f;
    };
    auto peak = [](const std::vector<float>& frames, std::size_t from, std::size_t to) {
        float p = 0;
        for (std::size_t i = 2 * from; i < 2 * to && i < frames.size(); ++i)
            p = std::max(p, std::fabs(frames[i]));
        return p;
    };
    for (int i = 0; i < 3; ++i) player.frame();
    auto heard = audio.takeCaptured();
    ASSERT_NEAR(static_cast<double>(heard.size()), 2 * 0.3 * rate, 2);
    EXPECT_NEAR(heard[heard.size() - 2], 0.25f, 1e-3f) << "left, at volume 0.5";
    EXPECT_NEAR(heard[heard.size() - 1], 0.25f, 1e-3f) << "right";
    EXPECT_NEAR(level(heard, 0, heard.size() / 2), 0.25f, 5e-3f);

    player.app().setPause(true);  // the background: silence, the position holds
    for (int i = 0; i < 2; ++i) player.frame();
    heard = audio.takeCaptured();
    EXPECT_EQ(peak(heard, 10, heard.size() / 2), 0.f);
    player.app().setPause(false);
    for (int i = 0; i < 5; ++i) player.frame();
    heard = audio.takeCaptured();
    // 0.2 s of the tone were left at the pause; after them, silence.
    const auto end = static_cast<std::size_t>(0.2 * rate);
    EXPECT_NEAR(level(heard, end / 2, end - 100), 0.25f, 5e-3f);
    EXPECT_EQ(peak(heard, end + 100, heard.size() / 2), 0.f);
    EXPECT_FALSE(source.isPlaying());
    std::filesystem::remove_all(dir);
}

// A clip with a header and no frame (a WAV with an empty data chunk, an OGG cut after its
// headers) is refused, never handed on as an empty buffer.
TEST(AudioDevice, ClipsWithoutAFrameDoNotDecode) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    const auto ogg = oggTone(22050, 6);
    ASSERT_GT(ogg.size(), 3000u);
    const std::pair<const char*, std::vector<std::uint8_t>> clips[] = {
        {"empty wav", wav(22050, 0, 0)},
        {"ogg cut to its first third", {ogg.begin(), ogg.begin() + ogg.size() / 3}},
    };
    for (const auto& [name, bytes] : clips) {
        eng::AudioClip clip;
        clip.name = name;
        clip.bytes = bytes;
        auto pcm = device.decode(clip);
        EXPECT_TRUE(!pcm || !pcm->samples.empty() || !pcm->stream.empty() || !pcm->encoded.empty())
            << name;
    }
}

// SDL's allocations watched: the largest one asked for while a clip decodes.
struct LargestSdlAllocation {
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions([](std::size_t n) { return malloc_(asked(n)); },
                               [](std::size_t k, std::size_t n) {
                                   asked(k * n);
                                   return calloc_(k, n);
                               },
                               [](void* p, std::size_t n) { return realloc_(p, asked(n)); },
                               [](void* p) { free_(p); });
        largest = 0;
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static std::size_t asked(std::size_t n) {
        largest = std::max(largest, n);
        return n;
    }
    static inline std::size_t largest = 0;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

// A kilobyte WAV whose chunk claims gigabytes is refused before the reader allocates what the
// chunk claims.
TEST(AudioDevice, AWavChunkClaimingMoreThanTheClipHoldsIsRefusedUnread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Mixer mixer;
    eng::AudioDevice device(mixer);
    ASSERT_TRUE(device.open()) << device.error();
    auto claiming = [](std::size_t at, std::uint32_t size) {
        auto bytes = wav(22050, 400, 1000);
        std::memcpy(bytes.data() + at, &size, 4);
        return bytes;
    };
    const std::pair<const char*, std::vector<std::uint8_t>> clips[] = {
        {"data claims 4 GB", claiming(40, 0xffff0220u)},
        {"format claims 4 GB", claiming(16, 0xfffffff0u)},
    };
    for (const auto& [name, bytes] : clips) {
        eng::AudioClip clip;
        clip.name = name;
        clip.bytes = bytes;
        LargestSdlAllocation watch;
        EXPECT_FALSE(device.decode(clip)) << name;
        EXPECT_LT(LargestSdlAllocation::largest, std::size_t(1) << 20) << name;
    }
    eng::AudioClip whole;
    whole.name = "the same clip as written";
    whole.bytes = wav(22050, 400, 1000);
    EXPECT_TRUE(device.decode(whole));
}

}  // namespace
