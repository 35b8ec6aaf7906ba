// The phone's services the SDK root starts besides the native SDK: the crash-report agent and
// the UI-automation test server. The app plugs the platform's in on the player; without them
// the root starts nothing.
//
//   player.set(std::make_shared<sdk::PlatformServices>(sdk::PlatformServices{
//       .startCrashAgent = [] { plat::CrashAgent::start(); },
//       .startAutomationServer = [&] { plat::startAutomationServer(player, true); }}));
#pragma once

#include <functional>

namespace sdk {

struct PlatformServices {
    // Switches the agent's exception handler on (the first InitSDK).
    std::function<void()> startCrashAgent;
    // Makes the server's scene object unless one exists (a build under UI-automation tests).
    std::function<void()> startAutomationServer;
};

}  // namespace sdk
