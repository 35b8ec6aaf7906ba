/*
 * Mixes playing voices into an interleaved stereo float buffer, with one mutex guarding the voice
 * list for callers and the device thread alike. Callers hold only ids: start appends a voice under
 * a new id, and the other controls look it up again under the lock, doing nothing when it has
 * gone. Both mix and advance move voices through step, which decides when one has ended and may be
 * erased. For an encoded clip, mix has ensure refill the voice's window before it reads samples
 * from it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Frames an encoded voice decodes at a time (about 0.1 s at 44.1 kHz).
constexpr std::int64_t kWindowFrames = 4096;
}  // namespace

// A negative position becomes 0. The id is incremented before use, so the first voice gets 1 and 0
// can mean "no voice" to callers.
Mixer::VoiceId Mixer::start(std::shared_ptr<const Pcm> pcm, double position,
                            const VoiceParams& params) {
    Voice v{std::move(pcm), std::max(position, 0.0), params};
    if (v.pcm && !v.pcm->encoded.empty()) {
        // Opened and sized here, so the device thread only decodes.
        v.reader = OggStream::open(v.pcm->encoded);
        if (v.reader) v.window.resize(static_cast<std::size_t>(kWindowFrames * v.pcm->channels));
    }
    // Taken only now, so opening the reader and sizing the window above never hold up a mix
    // running on the device thread.
    std::lock_guard lock(mutex_);
    const VoiceId id = ++nextId_;
    if (voices_.capacity() == 0) voices_.reserve(32);
    voices_.emplace_back(id, std::move(v));
    return id;
}

Mixer::Voices::iterator Mixer::find(VoiceId id) {
    // The binary search needs voices_ sorted by id. Appending growing ids and erasing in place
    // both keep that order, so anything that reorders the vector breaks every lookup.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                               [](const auto& entry, VoiceId v) { return entry.first < v; });
    return it != voices_.end() && it->first == id ? it : voices_.end();
}

Mixer::Voices::const_iterator Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

// Refills the window when it lacks frame i or the one after it. Voices without a reader return at
// once, since their samples are already in memory.
void Mixer::Voice::ensure(std::int64_t i) {
    if (!reader) return;
    const std::int64_t end = windowStart + windowFrames;
    // With frames 0 to 4095 in the window, i = 4094 is served, but i = 4095 also needs 4096 and so
    // decodes again from 4095. The second case lets the clip's very last frame stand without a
    // successor; otherwise it would be decoded again for each output frame.
    if (i >= windowStart && (i + 1 < end || (i < end && end >= pcm->encodedFrames))) return;
    if (i >= unreadable) return;
    windowStart = i;
    windowFrames = reader->read(i, window.data(), kWindowFrames);
    if (windowFrames == 0) unreadable = i;  // a cut or damaged clip: not retried every frame
}

void Mixer::set(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    auto it = find(id);
    if (it != voices_.end()) it->second.params = params;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    auto it = find(id);
    if (it != voices_.end()) voices_.erase(it);
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

// Seeking to the full length is allowed: an unpaused voice then ends at its next step, or wraps to
// the start when it loops.
void Mixer::seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    auto it = find(id);
    if (it != voices_.end()) it->second.position = std::clamp(seconds, 0.0, it->second.pcm->length);
}

bool Mixer::position(VoiceId id, double& seconds) const {
    std::lock_guard lock(mutex_);
    auto it = find(id);
    if (it == voices_.end()) return false;
    seconds = it->second.position;
    return true;
}

bool Mixer::playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != voices_.end();
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

// A paused voice counts as alive and does not move; a negative pitch counts as 0, so nothing plays
// backwards.
bool Mixer::step(Voice& v, double dt) {
    if (v.params.paused) return true;
    const double length = v.pcm->length;
    v.position += dt * std::max(v.params.pitch, 0.f);
    if (v.position < length) return true;
    // A clip without length ends even when looping, which also keeps the fmod below from dividing
    // by zero.
    if (!v.params.loop || length <= 0) return false;
    // The overshoot is kept so that loops stay in time: in a 2 s clip, 1.9 s plus 0.3 s gives 2.2
    // s and continues at 0.2 s.
    v.position = std::fmod(v.position, length);
    return true;
}

void Mixer::advance(double dt) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [dt](auto& entry) { return !step(entry.second, dt); });
}

void Mixer::mix(float* out, int frames, int rate) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    const double frameTime = 1.0 / rate;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const Pcm& pcm = *v.pcm;
        const bool encoded = v.reader != nullptr;
        const bool streamed = !encoded && pcm.samples.empty();
        // A clip with neither samples nor a reader counts 0 frames: it adds silence, yet its
        // position still moves and it ends on time.
        const auto clipFrames =
            encoded ? pcm.encodedFrames
                    : static_cast<std::int64_t>(streamed ? pcm.stream.size() : pcm.samples.size()) /
                          pcm.channels;
        auto sample = [&](std::int64_t frame, int channel) {
            if (encoded) {
                const std::int64_t k = frame - v.windowStart;
                if (k < 0 || k >= v.windowFrames) return 0.f;  // past what would decode
                return static_cast<float>(
                           v.window[static_cast<std::size_t>(k * pcm.channels + channel)]) /
                       32768.f;
            }
            const auto at = static_cast<std::size_t>(frame * pcm.channels + channel);
            return streamed ? static_cast<float>(pcm.stream[at]) / 32768.f : pcm.samples[at];
        };
        // Balance pan: the far side fades out, the near side keeps its level.
        const float pan = std::clamp(v.params.pan, -1.f, 1.f);
        // With pan 0.5 the left side gets half the gain and the right side all of it; at 0 both
        // get the full gain.
        const float left = v.params.gain * std::min(1.f, 1.f - pan);
        const float right = v.params.gain * std::min(1.f, 1.f + pan);
        bool alive = true;
        for (int f = 0; f < frames && alive && !v.params.paused; ++f) {
            // Linear interpolation between the two source frames around the play position.
            const double at = v.position * pcm.rate;
            // Position is in seconds, so clip and device rates may differ. If at is 10.25, i is 10
            // and frac 0.25, giving three quarters of frame 10 and one quarter of frame 11.
            const auto i = static_cast<std::int64_t>(at);
            if (i < clipFrames && clipFrames > 0) {
                const float frac = static_cast<float>(at - static_cast<double>(i));
                const std::int64_t j = std::min(i + 1, clipFrames - 1);
                // Must come before the sample calls, which read the window and return silence for
                // frames outside it.
                v.ensure(i);
                // A mono clip feeds channel 0 to both sides; from a clip with more than two
                // channels only the first two are heard.
                const int rc = pcm.channels > 1 ? 1 : 0;
                const float l = sample(i, 0) + (sample(j, 0) - sample(i, 0)) * frac;
                const float r = sample(i, rc) + (sample(j, rc) - sample(i, rc)) * frac;
                out[2 * f] += l * left;
                out[2 * f + 1] += r * right;
            }
            alive = step(v, frameTime);
        }
        it = alive ? std::next(it) : voices_.erase(it);
    }
    // Clamped after all voices are summed, as the sum is what can leave the range: two voices at
    // 0.8 make 1.6, which becomes 1.
    for (int s = 0; s < frames * 2; ++s) out[s] = std::clamp(out[s], -1.f, 1.f);
}

}  // namespace eng
