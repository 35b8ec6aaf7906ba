/*
 * Runs argument lists through app::parseOptions and checks the fields it fills, the renderer it
 * picks and the input it refuses. A result that tests false means refusal, with the reason in the
 * error string.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ParsesEveryOption) {
    std::string error;
    auto o =
        app::parseOptions({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/d",
                           "--window", "720x1280", "--notch", "80", "--screenshot", "a.png"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 600);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // "720x1280" is split at the x: width 720 first, then height 1280.
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->notch, 80);
    EXPECT_EQ(o->screenshot, "a.png");
    // Keeps the help text in line with the parser, which refuses --scene in the last test.
    EXPECT_EQ(app::usage().find("--scene"), std::string::npos);
}

TEST(Options, ChoosesTheWindowsRenderer) {
    const std::pair<const char*, eng::WindowRenderer> cases[] = {
        {"auto", eng::WindowRenderer::Auto},
        {"gpu", eng::WindowRenderer::Gpu},
        {"software", eng::WindowRenderer::Software},
    };
    for (auto [name, renderer] : cases) {
        std::string error;
        auto o = app::parseOptions({"--renderer", name}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->renderer, renderer) << name;
    }
    std::string error;
    // An empty command line is valid and leaves the renderer at Auto.
    EXPECT_EQ(app::parseOptions({}, error)->renderer, eng::WindowRenderer::Auto);
    EXPECT_NE(app::usage().find("--renderer auto|gpu|software"), std::string::npos);
}

TEST(Options, RejectsBadValuesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--window", "720"},
        {"--window", "10x10"},
        {"--bogus"},
        {"--renderer"},
        {"--renderer", "opengl"},
        // The game always starts at its loader scene: no option claims otherwise.
        {"--scene", "Hall"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(app::parseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
