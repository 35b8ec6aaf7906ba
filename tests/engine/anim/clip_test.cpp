/*
 * Checks curves and clips as plain data, with no player or frames: the value of a curve at a given
 * time, the parsing of clip JSON, and the mapping of elapsed time onto a clip by its wrap mode.
 * Rejected clips must give a message that starts with the source name passed to the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

using eng::Curve;
using eng::Interpolation;
using eng::Keyframe;

TEST(Curve, InterpolationsAtFixedTimes) {
    const std::vector<Keyframe> keys{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 4, 0, 0}};
    struct Case {
        Interpolation mode;
        float at[5];  // at -1, 0.5, 1, 1.5, 3
    };
    // Outside the keys the end values hold: 0 at -1 and 4 at 3. At 1.5 Linear gives 10 + (4 - 10)
    // * 0.5 = 7, while Constant keeps the earlier key's 10 until the next key's own time.
    const Case cases[] = {
        {Interpolation::Linear, {0, 5, 10, 7, 4}},
        {Interpolation::Constant, {0, 0, 10, 10, 4}},
        {Interpolation::Smooth, {0, 5, 10, 7, 4}},  // flat tangents: halfway is the midpoint
    };
    const float times[] = {-1, 0.5f, 1, 1.5f, 3};
    for (const Case& c : cases) {
        Curve curve(keys, c.mode);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(curve.evaluate(times[i]), c.at[i], 1e-4f);
    }
    // Flat tangents ease in and out; a slope carries through.
    Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}}, Interpolation::Smooth);
    // With zero tangents the cubic is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625 at 0.25. Tangents
    // equal to the slope between the keys give back the straight line.
    EXPECT_NEAR(flat.evaluate(0.25f), 0.15625f, 1e-5f);
    Curve sloped({{0, 0, 1, 1}, {1, 1, 1, 1}}, Interpolation::Smooth);
    EXPECT_NEAR(sloped.evaluate(0.25f), 0.25f, 1e-5f);
}

TEST(AnimationClip, ParsesAndRejectsWithTheSourceNamed) {
    std::string error;
    auto ok = eng::AnimationClip::parse(nlohmann::json::parse(R"({"name": "open", "wrap": "loop",
        "curves": [{"path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [0.5, 12]]},
                   {"property": "active", "keys": [{"t": 0, "v": 0}, {"t": 0.75, "v": 1}]}],
        "events": [{"time": 0.2, "message": "OnOpened"}]})"),
                                        "open.json", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->wrap, eng::WrapMode::Loop);
    EXPECT_FLOAT_EQ(ok->length, 0.75f);  // the last key
    // The JSON names no interpolation for this track: "active" is stepped by default, since it is
    // an on/off value.
    EXPECT_EQ(ok->tracks[1].curve.interpolation(), Interpolation::Constant);

    const char* bad[] = {
        R"({"curves": [{"keys": [[0, 1]]}]})",
        R"({"curves": [{"property": "localScale.x", "keys": [[0]]}]})",
        R"({"curves": [{"property": "localScale.x", "keys": []}]})",
        R"({"wrap": "sometimes"})",
        R"({"curves": [{"property": "x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
        R"([1, 2])",
    };
    for (const char* json : bad) {
        // Cleared so that a message left by the previous case cannot satisfy the prefix check.
        error.clear();
        EXPECT_FALSE(eng::AnimationClip::parse(nlohmann::json::parse(json), "bad.json", error))
            << json;
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    }
}

TEST(AnimationClip, WrapModes) {
    eng::AnimationClip c;
    c.length = 1;
    c.wrap = eng::WrapMode::Once;
    EXPECT_FLOAT_EQ(c.wrapTime(1.5f), 1);
    EXPECT_TRUE(c.finishedAt(1));
    c.wrap = eng::WrapMode::Loop;
    EXPECT_NEAR(c.wrapTime(1.25f), 0.25f, 1e-6f);
    EXPECT_FALSE(c.finishedAt(5));
    c.wrap = eng::WrapMode::PingPong;
    // Past the end the time runs backwards: 2 * 1 - 1.25 = 0.75.
    EXPECT_NEAR(c.wrapTime(1.25f), 0.75f, 1e-6f);
    c.wrap = eng::WrapMode::Clamp;
    EXPECT_FLOAT_EQ(c.wrapTime(3), 1);
    // Clamp holds the last time as Once does, but never counts as finished here, even at three
    // times the length.
    EXPECT_FALSE(c.finishedAt(3));
}

}  // namespace
