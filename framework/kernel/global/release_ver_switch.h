// Scene objects that exist only for testers: deactivated in release builds when they start.
#pragma once

#include "engine/core/component.h"

namespace eng {
class ComponentRegistry;
}

namespace gf {

class ReleaseVerSwitch : public eng::Component {
    ENG_COMPONENT(ReleaseVerSwitch)
protected:
    void start() override;
};

// The scene components of the global services.
void RegisterGlobalComponents(eng::ComponentRegistry& registry);

}  // namespace gf
