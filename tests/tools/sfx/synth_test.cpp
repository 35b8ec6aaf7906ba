#include <gtest/gtest.h>

#include "engine/assets/media.h"
#include "tools/sfx/synth.h"

namespace {

using nlohmann::json;

std::vector<std::uint8_t> make(const json& recipe) {
    std::string error;
    auto wav = sfx::synthesize(recipe, error);
    EXPECT_TRUE(wav) << error;
    return wav.value_or(std::vector<std::uint8_t>{});
}

TEST(Synth, WritesPcmOfTheRecipesLength) {
    auto wav =
        make({{"rate", 22050}, {"voices", {{{"wave", "sine"}, {"length", 0.25}, {"freq", 440}}}}});
    auto info = eng::media::wavInfo(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frequency, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_NEAR(info->length, 0.25f, 0.001f);
    auto loop = make(
        {{"length", 2.0}, {"patterns", {{{"notes", "C4 - E4"}, {"beat", 0.5}, {"length", 0.4}}}}});
    EXPECT_NEAR(eng::media::wavInfo(loop)->length, 2.0f, 0.001f);
}

// A note ringing past the end of a loop goes on at its start: no jump at the seam.
TEST(Synth, LoopsFoldTheirTailsOntoTheStart) {
    auto sampleAt = [](const std::vector<std::uint8_t>& w, std::size_t i) {
        return static_cast<int>(static_cast<std::int16_t>(w[44 + 2 * i] | (w[45 + 2 * i] << 8)));
    };
    json r = {
        {"rate", 8000},
        {"length", 1.0},
        {"voices",
         {{{"wave", "sine"}, {"start", 0.9}, {"length", 0.3}, {"freq", 50}, {"release", 0.001}}}}};
    auto cut = make(r);
    r["loop"] = true;
    auto loop = make(r);
    ASSERT_EQ(loop.size(), cut.size());
    const std::size_t n = (loop.size() - 44) / 2;
    EXPECT_EQ(sampleAt(cut, 10), 0) << "cut: nothing at the start";
    EXPECT_NE(sampleAt(loop, 10), 0) << "looped: the tail sounds at the start";
    EXPECT_LT(std::abs(sampleAt(loop, n - 1) - sampleAt(loop, 0)), 2000) << "no seam";
}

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
    EXPECT_LE(peak, 32767);
}

TEST(Synth, NoteNames) {
    EXPECT_DOUBLE_EQ(*sfx::noteFrequency("A4"), 440.0);
    EXPECT_NEAR(*sfx::noteFrequency("C4"), 261.63, 0.01);
    EXPECT_NEAR(*sfx::noteFrequency("C#4"), 277.18, 0.01);
    EXPECT_NEAR(*sfx::noteFrequency("Bb3"), 233.08, 0.01);
    for (auto* bad : {"", "H4", "A", "A9", "A#", "Ax4"})
        EXPECT_FALSE(sfx::noteFrequency(bad)) << bad;
}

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
                           {{{"rate", 10}, {"voices", {json::object()}}}, "rate"}}) {
        std::string error;
        EXPECT_FALSE(sfx::synthesize(c.recipe, error)) << c.recipe;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
