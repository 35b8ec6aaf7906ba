#include "framework/kernel/antiaddiction/register.h"

#include "framework/kernel/antiaddiction/anti_addiction.h"

namespace gf {

void RegisterAntiAddictionComponents(eng::ComponentRegistry& registry) {
    registry.add<AntiAddiction>();
}

}  // namespace gf
