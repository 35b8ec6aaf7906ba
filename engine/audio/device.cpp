#include "engine/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/assets/media.h"
#include "engine/assets/types.h"
#include "engine/audio/ogg_stream.h"
#include "engine/core/log.h"

namespace eng {

namespace {
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
// Clips longer than this (the music) keep their 16-bit samples rather than a float copy at
// the device rate, about a sixth of the memory for the packed mono music.
constexpr float kStreamSeconds = 4;

std::shared_ptr<Pcm> streamed(const AudioClip& clip) {
    auto info = media::wavInfo(clip.bytes);
    if (!info || info->bitsPerSample != 16 || info->channels < 1 || info->channels > 2 ||
        info->length <= kStreamSeconds)
        return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = info->channels;
    pcm->rate = info->frequency;
    const std::size_t frames = info->dataSize / (2 * static_cast<std::size_t>(info->channels));
    pcm->stream.resize(frames * static_cast<std::size_t>(info->channels));
    const std::uint8_t* at = clip.bytes.data() + info->dataOffset;
    for (std::size_t i = 0; i < pcm->stream.size(); ++i, at += 2)
        pcm->stream[i] = static_cast<std::int16_t>(at[0] | (at[1] << 8));  // little-endian
    pcm->length = static_cast<double>(frames) / info->frequency;
    return pcm;
}

// A long OGG clip keeps its compressed bytes; each voice decodes them as it plays.
std::shared_ptr<Pcm> encoded(const AudioClip& clip) {
    auto info = OggStream::info(clip.bytes);
    if (!info || info->channels > 2) return nullptr;
    const double length = static_cast<double>(info->frames) / info->rate;
    if (length <= kStreamSeconds) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = info->channels;
    pcm->rate = info->rate;
    pcm->encoded = clip.bytes;
    pcm->encodedFrames = info->frames;
    pcm->length = length;
    return pcm;
}
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer, Output output) : mixer_(mixer), output_(output) {
    // Capturing, SDL's silent driver stands in for the card: SDL_mixer decodes to its format.
    if (capturing()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (capturing()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        error_ = SDL_GetError();
        return;
    }
    // No format changes allowed: SDL converts to float stereo, the mixer's only format.
    if (Mix_OpenAudioDevice(rate_, AUDIO_F32SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    if (capturing())
        captured_.reserve(static_cast<std::size_t>(kCaptureSeconds) * rate_ * kChannels);
    else
        Mix_HookMusic(&AudioDevice::feed, this);
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    if (!capturing()) Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::feed(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    device->mixer_.mix(reinterpret_cast<float*>(stream), frames, device->rate_);
}

void AudioDevice::pull(double seconds) {
    if (!capturing() || !open_ || !(seconds > 0)) return;
    owedFrames_ += seconds * rate_;
    const auto frames = static_cast<std::size_t>(owedFrames_);
    owedFrames_ -= static_cast<double>(frames);
    const std::size_t keep = static_cast<std::size_t>(kCaptureSeconds) * rate_ * kChannels;
    const std::size_t want = frames * kChannels;
    if (want >= keep) {
        captured_.clear();
    } else if (captured_.size() + want > keep) {  // the oldest make room
        captured_.erase(captured_.begin(), captured_.begin() + static_cast<std::ptrdiff_t>(
                                                                   captured_.size() + want - keep));
    }
    const std::size_t at = captured_.size();
    captured_.resize(at + std::min(want, keep));
    const auto mixed = (captured_.size() - at) / kChannels;
    // A frame longer than the buffer: the mixer still moves through all of it.
    if (mixed < frames) {
        std::vector<float> skipped((frames - mixed) * kChannels);
        mixer_.mix(skipped.data(), static_cast<int>(frames - mixed), rate_);
    }
    mixer_.mix(captured_.data() + at, static_cast<int>(mixed), rate_);
}

std::vector<float> AudioDevice::take() {
    std::vector<float> out(captured_.begin(), captured_.end());
    captured_.clear();
    return out;
}

std::shared_ptr<Pcm> AudioDevice::decode(const AudioClip& clip) const {
    if (!open_ || clip.bytes.empty()) return nullptr;
    if (auto pcm = streamed(clip)) return pcm;
    if (auto pcm = encoded(clip)) return pcm;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log::error("Audio clip '", clip.name, "' does not decode: ", Mix_GetError());
        return nullptr;
    }
    if (chunk->alen < sizeof(float) * kChannels) {  // a header without a single frame
        Mix_FreeChunk(chunk);
        log::error("Audio clip '", clip.name, "' does not decode: it holds no samples");
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = kChannels;
    pcm->rate = rate_;
    pcm->samples.resize(chunk->alen / sizeof(float));
    std::memcpy(pcm->samples.data(), chunk->abuf, pcm->samples.size() * sizeof(float));
    pcm->length = static_cast<double>(pcm->samples.size() / kChannels) / rate_;
    Mix_FreeChunk(chunk);
    return pcm;
}

}  // namespace eng
