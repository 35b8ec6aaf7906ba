// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/window_renderer.h"

namespace app {

struct Options {
    bool headless = false;
    std::int64_t frames = 0;  // 0: run until quit
    std::uint64_t seed = 0;
    bool seedGiven = false;  // --seed 0 is a seed too
    std::string dataDir;
    std::string contentDir;
    std::string deviceProfile;
    int width = 540;
    int height = 960;
    int notch = 0;
    eng::WindowRenderer renderer = eng::WindowRenderer::Auto;  // what draws the window
    std::string screenshot;
    std::int64_t screenshotFrame = -1;  // default: the last frame
    std::string demo;                   // an engine demo instead of the game ("motion")
    bool help = false;
};

// Parses argv; on a bad option returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace app
