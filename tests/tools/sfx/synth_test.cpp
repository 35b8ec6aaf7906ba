/*
 * Feeds JSON recipes to sfx::synthesize and judges the bytes that come back. The WAV tests read
 * the header through eng::media::wavInfo or walk the 16-bit samples themselves, to check length,
 * loop seam, repeatability and peak level. The OGG test makes one recipe in both formats, decodes
 * the compressed one and compares it with the WAV. The last two tests cover note names and the
 * error text that a rejected recipe leaves in the `error` argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/media.h"
#include "engine/audio/ogg_stream.h"
#include "tools/sfx/synth.h"

namespace {

using nlohmann::json;

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed recipe is
// reported with its error and yields an empty vector.
std::vector<std::uint8_t> make(const json& recipe) {
    std::string error;
    auto wav = sfx::synthesize(recipe, error);
    EXPECT_TRUE(wav) << error;
    return wav.value_or(std::vector<std::uint8_t>{});
}

// At 22050 Hz a quarter second is 5512.5 samples, so the length cannot be exact; the tolerance of
// 0.001 s is about 22 samples.
TEST(Synth, WritesPcmOfTheRecipesLength) {
    auto wav =
        make({{"rate", 22050}, {"voices", {{{"wave", "sine"}, {"length", 0.25}, {"freq", 440}}}}});
    auto info = eng::media::wavInfo(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frequency, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_NEAR(info->length, 0.25f, 0.001f);
    // Three beats of 0.5 s end by 1.5 s, so a result of 2.0 s must come from the recipe's own
    // length and not from its notes.
    auto loop = make(
        {{"length", 2.0}, {"patterns", {{{"notes", "C4 - E4"}, {"beat", 0.5}, {"length", 0.4}}}}});
    EXPECT_NEAR(eng::media::wavInfo(loop)->length, 2.0f, 0.001f);
}

// A note ringing past the end of a loop goes on at its start: no jump at the seam.
TEST(Synth, LoopsFoldTheirTailsOntoTheStart) {
    // Samples start after a 44-byte header, two bytes each, low byte first. The cast to int16_t
    // restores the sign: bytes FF FF join to 65535 and become -1.
    auto sampleAt = [](const std::vector<std::uint8_t>& w, std::size_t i) {
        return static_cast<int>(static_cast<std::int16_t>(w[44 + 2 * i] | (w[45 + 2 * i] << 8)));
    };
    // The voice runs from 0.9 to 1.2 s in a recipe of 1.0 s, so 0.2 s, or 1600 samples at 8000 Hz,
    // ring past the end.
    json r = {
        {"rate", 8000},
        {"length", 1.0},
        {"voices",
         {{{"wave", "sine"}, {"start", 0.9}, {"length", 0.3}, {"freq", 50}, {"release", 0.001}}}}};
    auto cut = make(r);
    r["loop"] = true;
    auto loop = make(r);
    // Folding must not lengthen the sound. Fatal on a mismatch, because the indices below rely on
    // the size.
    ASSERT_EQ(loop.size(), cut.size());
    const std::size_t n = (loop.size() - 44) / 2;
    EXPECT_EQ(sampleAt(cut, 10), 0) << "cut: nothing at the start";
    // Sample 10 lies 810 samples into the voice, 5.0625 cycles at 50 Hz and so off a zero
    // crossing. Sample 0 would be at exactly five cycles, where a sine that began at zero is back
    // at zero.
    EXPECT_NE(sampleAt(loop, 10), 0) << "looped: the tail sounds at the start";
    // In a loop the last sample is followed by the first. A full-scale 50 Hz sine moves at most
    // about 1290 per sample at this rate, so 2000 leaves room for the wave but not for a big jump.
    EXPECT_LT(std::abs(sampleAt(loop, n - 1) - sampleAt(loop, 0)), 2000) << "no seam";
}

// Noise at three times the gain plus a square wave pushes the mix past full scale, and noise is
// also the voice most likely to differ between two runs.
TEST(Synth, SameRecipeSameBytesAndNoClipping) {
    json r = {{"voices",
               {{{"wave", "noise"}, {"length", 0.2}, {"gain", 3.0}},
                {{"wave", "square"}, {"length", 0.2}}}}};
    auto a = make(r);
    EXPECT_EQ(a, make(r));
    int peak = 0;
    for (std::size_t i = 44; i + 1 < a.size(); i += 2)
        peak = std::max(
            peak, std::abs(static_cast<int>(static_cast<std::int16_t>(a[i] | (a[i + 1] << 8)))));
    EXPECT_GT(peak, 10000);
    // Of the 16-bit values just -32768 can break this bound; the lower bound above rules out a mix
    // scaled down to near silence.
    EXPECT_LE(peak, 32767);
}

// The music's form: OGG Vorbis of the recipe's length, the same bytes every build, and the
// same sound as the WAV of the recipe.
TEST(Synth, OggRecipesGiveTheSameSoundCompressed) {
    json recipe = {
        {"rate", 22050},
        {"length", 6.0},
        {"loop", true},
        {"patterns",
         {{{"wave", "triangle"}, {"beat", 0.5}, {"length", 0.45}, {"notes", "C5 E5 G5 C6"}}}}};
    std::string error;
    // Without a "format" the recipe gives a WAV; the same recipe gets the key added below, so the
    // two differ in nothing else.
    auto wav = sfx::synthesize(recipe, error);
    ASSERT_TRUE(wav) << error;
    recipe["format"] = "ogg";
    auto ogg = sfx::synthesize(recipe, error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(*ogg, *sfx::synthesize(recipe, error));
    // Six seconds of 16-bit mono are 264600 bytes of samples, so the OGG has to stay under about
    // 66 KB.
    EXPECT_LT(ogg->size() * 4, wav->size()) << "compressed";
    auto info = eng::OggStream::info(*ogg);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->rate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->frames, 6 * 22050);
    // Sample by sample close to the WAV's (a lossy codec, so not equal).
    auto reader = eng::OggStream::open(*ogg);
    std::vector<std::int16_t> decoded(static_cast<std::size_t>(info->frames));
    ASSERT_EQ(reader->read(0, decoded.data(), info->frames), info->frames);
    const auto pcm = eng::media::wavInfo(*wav);
    ASSERT_TRUE(pcm);
    double diff = 0, level = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // Takes the start of the samples from the parsed header. One channel means a frame is one
        // sample, so index i is the same moment in both.
        const std::uint8_t* at = wav->data() + pcm->dataOffset + 2 * i;
        const auto v = static_cast<std::int16_t>(at[0] | (at[1] << 8));
        diff += std::abs(double(v) - decoded[i]);
        level += std::abs(double(v));
    }
    // The summed difference is held to a tenth of the summed level: at a mean level of 5000 the
    // mean error must stay below 500. A shift in time would raise it as well as a wrong tone.
    EXPECT_LT(diff, level * 0.1);
}

// Equal temperament from A4 = 440: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.63. Among the
// bad names, "A" and "A#" lack an octave, and "A9" is well formed but out of range.
TEST(Synth, NoteNames) {
    EXPECT_DOUBLE_EQ(*sfx::noteFrequency("A4"), 440.0);
    EXPECT_NEAR(*sfx::noteFrequency("C4"), 261.63, 0.01);
    EXPECT_NEAR(*sfx::noteFrequency("C#4"), 277.18, 0.01);
    EXPECT_NEAR(*sfx::noteFrequency("Bb3"), 233.08, 0.01);
    for (auto* bad : {"", "H4", "A", "A9", "A#", "Ax4"})
        EXPECT_FALSE(sfx::noteFrequency(bad)) << bad;
}

// `says` is a piece of the message, found anywhere in it. Voices and patterns are counted from 0.
// The rate and format rows carry an empty voice, so that they are not refused for having none.
TEST(Synth, BadRecipesNameTheirField) {
    struct Case {
        json recipe;
        const char* says;
    };
    for (auto& c :
         std::vector<Case>{{json::array(), "JSON object"},
                           {json::object(), "voices or patterns"},
                           {{{"voices", {{{"wave", "organ"}}}}}, "voices[0]: unknown wave"},
                           {{{"voices", {{{"length", -1}}}}}, "voices[0]"},
                           {{{"patterns", {{{"notes", "C4 Q9"}}}}}, "patterns[0]: 'Q9'"},
                           {{{"rate", 10}, {"voices", {json::object()}}}, "rate"},
                           {{{"format", "mp3"}, {"voices", {json::object()}}}, "format"}}) {
        // New for each row, so text left by an earlier recipe cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(sfx::synthesize(c.recipe, error)) << c.recipe;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
