// Sound: clips (WAV or OGG bytes from the content bundles) played by AudioSource components
// and heard from the one AudioListener, mixed in software onto SDL's audio output.
//
//   auto& src = obj->add<eng::AudioSource>();
//   src.setPlayOnAwake(false);
//   src.setClip(clip);                  // an eng::AudioClip from the asset layer
//   src.setLoop(true);
//   src.setTime(1.5f);                  // start 1.5 s in
//   src.play();
//   if (!src.isPlaying()) ...           // ended: polled each frame by callers
//
//   eng::Audio::of(player).setPaused(true);   // the application went to the background
//
// Play positions are sample-exact on a device and move with unscaled frame time on the null
// device (headless players, or no device found), so loop points and natural ends are
// observed the same way everywhere. A source at volume 0 or muted still advances. A spatial
// blend above 0 attenuates by distance from the listener (inverse from minDistance, silent
// past maxDistance) and pans by the side the source is on. Disabling or destroying a source
// stops it.
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/source.h"

namespace eng {

class ComponentRegistry;
// AudioSource, AudioListener.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace eng
