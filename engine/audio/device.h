// The SDL_mixer audio device: opens the output, decodes clips to the mixer's float format and
// feeds the mixer from the device's callback.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/mixer.h"

namespace eng {

class AudioClip;

class AudioDevice {
public:
    // Opens the default output; check open() (false when there is no usable audio device).
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return open_; }
    const std::string& error() const { return error_; }
    int rate() const { return rate_; }

    // WAV or OGG bytes to interleaved stereo floats at the device rate (a long 16-bit WAV
    // keeps its own samples, see Pcm::stream; a long OGG its compressed bytes, see
    // Pcm::encoded); null and a logged line naming the clip when they do not decode.
    std::shared_ptr<Pcm> decode(const AudioClip& clip) const;

private:
    static void feed(void* self, unsigned char* stream, int bytes);

    Mixer& mixer_;
    bool open_ = false;
    int rate_ = 44100;
    std::string error_;
};

}  // namespace eng
