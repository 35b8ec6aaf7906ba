/*
 * Registers the type EffectModule with GameFrameEntry; no effect is loaded or shown here.
 */
#include "framework/media/effect/register.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/effect/effect_module.h"

namespace gf {

void RegisterEffectModule() {
    GameFrameEntry::RegisterModuleType<EffectModule>();
}

}  // namespace gf
