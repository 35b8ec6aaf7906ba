/*
 * Turns an object off at its start in release builds and on in others, and registers that
 * component by type.
 */
#include "framework/kernel/global/release_ver_switch.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "framework/kernel/global/global_data.h"

namespace gf {

void ReleaseVerSwitch::start() {
    object().setActive(!GlobalData::IsReleaseVersion());
}

void RegisterGlobalComponents(eng::ComponentRegistry& registry) {
    registry.add<ReleaseVerSwitch>();
}

}  // namespace gf
