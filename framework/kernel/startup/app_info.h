// APPInfo: the application-start step, run once before the first scene loads: release
// platform and flags, the SDK root, the framework's persistent object, and where the saved data
// and the data managers' files live.
#pragma once

#include "framework/kernel/core/app_setting.h"

namespace gf {

class APPInfo {
public:
    static void InitializeApp();
    // The platform the package is released for (Google Play unless set before the start;
    // tests set it to cover the other platforms' behaviour).
    static inline EReleasePlatform ReleasePlatform = EReleasePlatform::RPGoogle;
    static EReleasePlatform releasePlatform() { return ReleasePlatform; }
    static void SetReleasePlatform(EReleasePlatform platform) { ReleasePlatform = platform; }
};

}  // namespace gf
