/*
 * Adds AudioSpecialDeal to the caller's component registry; RegisterAllComponents makes the call.
 */
#include "game/play/sound/register_audio.h"

#include "engine/core/registry.h"
#include "game/play/sound/audio_special_deal.h"

namespace game {

void RegisterAudioComponents(eng::ComponentRegistry& registry) {
    registry.add<AudioSpecialDeal>();
}

}  // namespace game
