#include "sdk/core/iap_manager.h"

#include "sdk/core/android_call.h"
#include "sdk/core/dispatch.h"

namespace sdk {

bool IapManager::IsSupportPayStatic() {
    return Dispatch<bool>([](ISDK&) { return true; },
                          [] {
                              return CallAndroid<bool>(AndroidClass::GameActHelper(),
                                                       "isSupportPayStatic", "()", BridgeLog::LOG,
                                                       gf::LogTAG::IAP, std::tuple<>());
                          });
}

}  // namespace sdk
