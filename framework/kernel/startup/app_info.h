// APPInfo: the application-start step, run once before the first scene loads: release
// platform and flags, the SDK root, the framework's persistent object, and where the saved data
// and the data managers' files live.
#pragma once

#include "framework/kernel/core/app_setting.h"

namespace gf {

class APPInfo {
public:
    static void InitializeApp();
    static EReleasePlatform releasePlatform() { return EReleasePlatform::RPGoogle; }
};

}  // namespace gf
