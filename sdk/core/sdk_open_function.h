// SDK function switches: one cached yes/no per SDK function, asked of the managers once
// (again with refresh), with the buttons bound to it shown or hidden by it.
//
//   if (sdk::IsOpen(sdk::SDKOpenFunction::ShowShare)) ...
//   sdk::BindFunctionBtn(sdk::SDKOpenFunction::ShowPolicy, &policyButton);
#pragma once

#include <vector>

namespace eng {
class Component;
}

namespace sdk {

// There is no value 19.
enum class SDKOpenFunction {
    InstallVersion = 0,
    FirstStartVer = 1,
    IsWifi = 2,
    isRootSystem = 3,
    ShowMoreGameStatic = 4,
    AdsVideo = 5,
    DesignMode = 6,
    ShowShare = 7,
    ShowLogin = 8,
    ShowFeedback = 9,
    GDPRUser = 10,
    ShowPolicy = 11,
    ShowUserProtocol = 12,
    ShowRealName = 13,
    ShowContactInfo = 14,
    VideoIsReady = 15,
    ShowEvaluate = 16,
    ShowGameBanHao = 17,
    isSupportIap = 18,
    ShowOppoGameCenter = 20,
    DrawVideo = 21,
    PrivacyRecall = 22,
};

// SDKExtension: the switch of the root (QEVSDKManager::GetSDKOpenFunctionState).
bool IsOpen(SDKOpenFunction function, bool refresh = false);
// Binds buttons (UI button components) to the function (QEVSDKManager::BindFunctionBtn).
void BindFunctionBtn(SDKOpenFunction function, const std::vector<eng::Component*>& buttons);
void BindFunctionBtn(SDKOpenFunction function, eng::Component* button,
                     const std::vector<int>& args = {});

}  // namespace sdk
