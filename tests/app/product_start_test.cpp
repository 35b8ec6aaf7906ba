// The shipped game's own start, in-process: whatever the start-up logs as a warning or an
// error fails it.
#include "product_start.h"
#include "platform/device/ad_screen.h"
#include "sdk/services/ads/ads_manager.h"

namespace app::test {
namespace {

TEST_F(ProductStart, StartsCleanSendsItsReportsAndShowsAVideoAskedForThroughTheSdk) {
    // The listener is set in the fixture's constructor, before the player exists, so the problem
    // lists checked below also cover the start itself.
    auto& player = Start();
    player.runFrames(600);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_TRUE(Reported("onEventOnlyOnce", "playpeople"));
    EXPECT_TRUE(Reported("onNewEventOnlyOnce", "start_first"));
    EXPECT_TRUE(Reported("onNewEvent", "start"));

    auto* ads = sdk::AdsManager::Instance();
    ASSERT_NE(ads, nullptr) << "the SDK root carries the ads manager";
    std::vector<bool> results;
    ads->ShowVide(sdk::VideFlag::Flag2,
                  [&](const std::string&, bool ok) { results.push_back(ok); });
    auto& screen = plat::AdScreen::of(player);
    // The request is not shown at once: frames must run first. The loop ends at the first screen
    // and gives up after 60 frames, so a missing video fails the assert below rather than hanging.
    for (int i = 0; i < 60 && !screen.current(); ++i) player.frame();
    ASSERT_NE(screen.current(), nullptr) << "the simulated device shows the video full screen";
    EXPECT_EQ(screen.current()->kind, plat::AdKind::RewardedVideo);
    // One callback with true is expected; no result within 600 frames leaves the vector empty and
    // fails the comparison.
    for (int i = 0; i < 600 && results.empty(); ++i) player.frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace app::test
