// The game executable: parses options, starts the player and runs it.
#include <iostream>

#include "app/demos/demo_confirm.h"
#include "app/demos/demo_fx.h"
#include "app/demos/demo_kit.h"
#include "app/demos/demo_logout.h"
#include "app/demos/demo_motion.h"
#include "app/demos/demo_purchase.h"
#include "app/demos/demo_rating.h"
#include "app/demos/demo_ui.h"
#include "app/demos/demo_videobtn.h"
#include "app/game_run.h"
#include "app/options.h"
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "framework/kernel/global/random_helper.h"

// Turns the options into a PlayerOptions, builds one player and hands it to a single run function,
// whose result becomes the exit code. Bad options and unknown demos return 2, and help returns 0
// before a player is built.
int main(int argc, char** argv) {
    std::string error;
    // Skips the program name; on failure the parser's message comes back through error.
    auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << error << '\n' << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    eng::PlayerOptions po;
    po.headless = options->headless;
    po.seed = options->seed;
    // A given seed makes a headless run repeat; without one game logic draws from a random seed.
    if (options->seedGiven) gf::RandomHelper::Seed(options->seed);
    po.width = options->width;
    po.height = options->height;
    po.notchPixels = options->notch;
    if (!options->dataDir.empty()) po.persistentDir = options->dataDir;
    // An explicit folder wins. Otherwise a demo takes the folder compiled in as
    // GF_DEMO_CONTENT_DIR, and the plain game keeps the PlayerOptions default.
    if (!options->contentDir.empty())
        po.contentDir = options->contentDir;
    else if (!options->demo.empty())
        po.contentDir = GF_DEMO_CONTENT_DIR;
    // The options must be complete by now. The player lives until main returns, so it outlasts
    // what the run functions attach to it.
    eng::Player player(po);
    if (options->demo == "motion") return app::runMotionDemo(player, *options);
    if (options->demo == "ui") return app::runUiDemo(player, *options);
    if (options->demo == "confirm") return app::runConfirmDemo(player, *options);
    if (options->demo == "rating") return app::runRatingDemo(player, *options);
    if (options->demo == "purchase") return app::runPurchaseDemo(player, *options);
    if (options->demo == "fx") return app::runFxDemo(player, *options);
    if (options->demo == "kit") return app::runKitDemo(player, *options);
    if (options->demo == "logout") return app::runLogoutDemo(player, *options);
    if (options->demo == "videobtn") return app::runVideoBtnDemo(player, *options);
    // Only a name that matched nothing above gets here; an empty name means the game itself.
    if (!options->demo.empty()) {
        std::cerr << "unknown demo " << options->demo << '\n';
        return 2;
    }
    return app::runGame(player, *options);
}
