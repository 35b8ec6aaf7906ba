// AppUserManager: the account, share, feedback, GDPR and rating operations. For now only
// what the SDK root and its switches use; the account issue fills in the rest.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/core/op_table.h"
#include "sdk/core/user_ops.h"

namespace sdk {

class IDriveEvaluateProcedure;

class AppUserAndroid {
public:
    SDK_USER_CORE_OPS(SDK_BRIDGE_DECL)
};

class AppUserManager : public eng::Component {
    ENG_COMPONENT(AppUserManager)
public:
    static AppUserManager* Instance() { return instance_.get(); }

    SDK_USER_CORE_OPS(SDK_MANAGER_DECL)

    // False in a version package, else the SDK's answer.
    bool IsShowShare_Override();
    bool ShowLogin_Override();

    // The game's rewarded-rating procedure; cleared when the SDK is initialised again.
    std::shared_ptr<IDriveEvaluateProcedure> driveEvaluate;

protected:
    void awake() override { instance_ = this; }

private:
    static inline eng::Ref<AppUserManager> instance_;
};

}  // namespace sdk
