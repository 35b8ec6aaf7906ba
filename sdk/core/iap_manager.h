// IapManager: in-app purchases. For now only what the SDK switches use; the purchase issue
// fills in the rest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sdk {

class IapManager : public eng::Component {
    ENG_COMPONENT(IapManager)
public:
    static IapManager* Instance() { return instance_.get(); }

    // False with SDK use off; true without a call when the alternative SDK serves the
    // mini-game mode; else the native answer ("isSupportPayStatic").
    bool IsSupportPayStatic();

protected:
    void awake() override { instance_ = this; }

private:
    static inline eng::Ref<IapManager> instance_;
};

}  // namespace sdk
