// The game derives no login procedure: its own run never starts a login.
#include "framework/net/http_manager.h"
#include "game/common/login/login_procedure_base.h"
#include "platform/device/device.h"
#include "sdk/core/app_user_manager.h"
#include "tests/game/start/game_fixture.h"

namespace {

// A real run is played to the start menu and 60 frames beyond, then searched for what a login
// would leave behind: a registered procedure, an account type, a connected server, a device call
// or a report.
TEST(LoginInTheGame, AGameRunSendsNoLogin) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "login-game-run";
    // A failed ASSERT returns before the clean-up at the end, so a directory left by such a run is
    // cleared first.
    std::filesystem::remove_all(dir);
    {
        // The inner block destroys the run before its directory is removed.
        game::test::GameRun run(dir);
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.Frames(60);
        auto* accounts = sdk::AppUserManager::Instance();
        ASSERT_NE(accounts, nullptr);
        EXPECT_EQ(accounts->LoginProcedure, nullptr);
        EXPECT_EQ(gf::ILoginProcedure::accountType, gf::AccountType::None);
        // HasInstance is asked first, so Instance() is not reached when there is no manager; a
        // manager that is present but not initialised passes too.
        EXPECT_FALSE(gf::HttpManager::HasInstance() && gf::HttpManager::Instance().IsInitialized())
            << "no game-server address was ever given";
        auto* device = plat::Device::of(*run.player);
        ASSERT_NE(device, nullptr);
        for (const auto& call : device->journal()) {
            EXPECT_NE(call.method, "loginComStatic");
            EXPECT_NE(call.method, "doAccountLoginOffStatic");
        }
        // The emptiness test guards args[0]; the prefix covers every event whose name begins with
        // "login_".
        for (const auto& r : device->reports())
            EXPECT_FALSE(!r.args.empty() && r.args[0].starts_with("login_")) << r.args[0];
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
