// The software mixer: voices playing decoded clips, advanced either by the audio device's
// callback (mix) or, with no device, by frame time (advance). Knows nothing of scenes.
// Thread-safe: the device thread mixes while the main thread controls voices.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/ogg_stream.h"

namespace eng {

// Interleaved float samples at `rate`; `samples` may be empty when only the length is known
// (the null device needs no samples). A long clip keeps its 16-bit samples in `stream`
// instead, converted as the mixer reaches them; a long compressed one keeps its OGG bytes in
// `encoded`, which each voice decodes a window at a time as it plays.
struct Pcm {
    std::vector<float> samples;
    std::vector<std::int16_t> stream;
    std::vector<std::uint8_t> encoded;
    std::int64_t encodedFrames = 0;
    int channels = 2;
    int rate = 44100;
    double length = 0;  // seconds
};

struct VoiceParams {
    float gain = 1;   // volume with mute, spatial attenuation and the master volume applied
    float pan = 0;    // -1 left .. 1 right
    float pitch = 1;  // playback rate; 0 stands still
    bool loop = false;
    bool paused = false;
};

class Mixer {
public:
    using VoiceId = std::uint32_t;

    VoiceId start(std::shared_ptr<const Pcm> pcm, double position, const VoiceParams& params);
    void set(VoiceId id, const VoiceParams& params);
    void stop(VoiceId id);
    void stopAll();
    void seek(VoiceId id, double seconds);

    // Seconds into the clip; false once the voice has ended or was stopped.
    bool position(VoiceId id, double& seconds) const;
    bool playing(VoiceId id) const;
    std::size_t voiceCount() const;

    // No device: moves every unpaused voice by dt seconds of playback time.
    void advance(double dt);
    // Device callback: adds `frames` stereo frames at `rate` into out (zeroed first).
    void mix(float* out, int frames, int rate);

private:
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        double position = 0;  // seconds
        VoiceParams params;
        // An encoded clip: this voice's reader and the decoded frames around the position.
        std::unique_ptr<OggStream> reader;
        std::vector<std::int16_t> window;
        std::int64_t windowStart = 0, windowFrames = 0;
        std::int64_t unreadable = INT64_MAX;  // frames from here did not decode: silence
        // Frames i and i + 1 decoded (as far as the clip has them).
        void ensure(std::int64_t i);
    };
    // Moves one voice by dt; false when it ended.
    static bool step(Voice& v, double dt);

    using Voices = std::vector<std::pair<VoiceId, Voice>>;
    Voices::iterator find(VoiceId id);
    Voices::const_iterator find(VoiceId id) const;

    mutable std::mutex mutex_;
    // In start order (ids only grow), the order they are summed in; a vector, so that a voice
    // started in steady play reuses the room of ended ones.
    Voices voices_;
    VoiceId nextId_ = 0;
};

}  // namespace eng
