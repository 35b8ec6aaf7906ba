// The three-way rule every SDK operation follows:
//   1. SDK use switched off (AppSetting::IsIgnoreSDK): nothing is called; the result type's
//      default comes back (false, 0, null).
//   2. Mini-game native mode with an alternative SDK object set: that object's operation.
//   3. Otherwise the manager's native bridge.
// Whatever the alternative SDK or the bridge answers is passed on unchanged.
//
//   bool AppInfoManager::IsWifi() {
//       return sdk::Dispatch<bool>([](sdk::ISDK& s) { return s.IsWifi(); },
//                                  [] { return AppInfoAndroid::IsWifi(); });
//   }
//
// The operation lists (op_table.h) generate these bodies; hand-written variants call the
// same two functions.
#pragma once

#include "sdk/core/isdk.h"

namespace sdk {

enum class Route { Default, Alternative, Native };

// The way the next call takes; Alternative only while an object is set.
Route CurrentRoute();
// The alternative SDK object, or nullptr.
ISDK* AlternativeSdk();

template <class R, class Alt, class Native>
R Dispatch(Alt&& alternative, Native&& native) {
    switch (CurrentRoute()) {
        case Route::Default:
            return R();
        case Route::Alternative:
            return alternative(*AlternativeSdk());
        case Route::Native:
            break;
    }
    return native();
}

// Operations that only the alternative SDK offers: the default on the native path.
template <class R, class Alt>
R DispatchAltOnly(Alt&& alternative) {
    if (CurrentRoute() == Route::Alternative) return alternative(*AlternativeSdk());
    return R();
}

}  // namespace sdk
