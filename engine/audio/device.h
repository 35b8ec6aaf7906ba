// The audio device: opens SDL's output, decodes clips to the mixer's float format and
// feeds the mixer from the device's callback. The capturing device decodes the same way but
// keeps what the mixer mixes in a buffer instead of sending it to a sound card; it is pulled
// once a frame by the frame's length, so tests hear exactly what a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class AudioClip;

class AudioDevice {
public:
    enum class Output { Card, Capture };
    // Opens the default output (or, capturing, SDL's silent one for decoding only); check
    // open() (false when there is no usable audio device).
    explicit AudioDevice(Mixer& mixer, Output output = Output::Card);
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

    bool capturing() const { return output_ == Output::Capture; }
    // Capturing: mixes the next `seconds` of output, as the card's callback would, after what
    // was captured before; the buffer keeps the last kCaptureSeconds.
    void pull(double seconds);
    // Capturing: the stereo frames mixed since the last take, interleaved.
    std::vector<float> take();
    static constexpr int kCaptureSeconds = 30;

private:
    static void feed(void* self, unsigned char* stream, int bytes);

    Mixer& mixer_;
    Output output_;
    std::uint32_t device_ = 0;  // SDL's device id
    bool open_ = false;
    int rate_ = 44100;
    std::string error_;
    std::vector<float> captured_;
    double owedFrames_ = 0;  // the part of a frame a pull could not mix yet
};

}  // namespace eng
