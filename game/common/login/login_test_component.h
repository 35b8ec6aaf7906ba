// LoginTest: a scene component that keeps the last made instance (Ins) and its object across
// scene loads. Its values come from the scene; nothing reads them.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace game::login {

class LoginTest : public eng::Component {
    ENG_COMPONENT(LoginTest)
public:
    std::string DeviceId;
    std::string userType;

    static LoginTest* Ins() { return instance_.get(); }
    void fields(eng::Fields& f) override {
        f.field("DeviceId", DeviceId);
        f.field("userType", userType);
    }

protected:
    void awake() override;

private:
    static inline eng::Ref<LoginTest> instance_;
};

}  // namespace game::login
