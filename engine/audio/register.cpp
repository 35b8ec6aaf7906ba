/*
 * Adds the audio source and listener components to the given registry.
 */
#include "engine/audio/audio.h"
#include "engine/core/registry.h"

namespace eng {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<AudioListener>();
}

}  // namespace eng
