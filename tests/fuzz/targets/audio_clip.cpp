// Sound clips from content bundles as the audio device decodes them (WAV in any encoding SDL
// reads, OGG Vorbis), on SDL's silent output.
#include <memory>

#include "engine/assets/types.h"
#include "engine/audio/device.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(audio_clip) {
    gf_fuzz::quietLog();
    static eng::Mixer mixer;
    static eng::AudioDevice device(mixer, eng::AudioDevice::Output::Capture);
    if (!device.open()) return 0;
    eng::AudioClip clip;
    clip.name = "fuzzed";
    clip.bytes.assign(data, data + size);
    auto pcm = device.decode(clip);
    if (!pcm) return 0;
    if (pcm->channels < 1 || pcm->rate <= 0 || !(pcm->length >= 0)) __builtin_trap();
    // A decoded copy is whole stereo frames at the device rate.
    if (!pcm->samples.empty() && (pcm->channels != 2 || pcm->samples.size() % 2 != 0))
        __builtin_trap();
    return 0;
}
