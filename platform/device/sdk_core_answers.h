// Answers of the simulated device that the SDK root and its platform tools expect beyond the
// device's own table: the platform's start-game request, and the asset-pack download's
// progress before its result.
//
//   auto& device = plat::Device::install(player);
//   plat::AddSdkCoreAnswers(device, player);
//
// Profile keys (their defaults when the profile does not name them):
//   "gameName" ("milktea")          the game the platform asks to start, sent as
//                                   showUnityGame {"gameName"} after "u3DGameStart"
//   tools."assetPackSize" (100)     bytes of an asset pack; progress answers report half,
//                                   then all of it, before the success or failure answer
// These two calls are answered here and so are not in the device's journal.
#pragma once

namespace eng {
class Player;
}

namespace plat {

class Device;

void AddSdkCoreAnswers(Device& device, eng::Player& player);

}  // namespace plat
