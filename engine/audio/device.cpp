#include "engine/audio/device.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>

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

// The most a clip decoded whole may take while it is converted (a few seconds of sound take a
// few megabytes): a header claiming more is refused before anything is allocated.
constexpr std::uint64_t kMaxConvertBytes = 256u << 20;

// Interleaved samples in `format` to the mixer's float stereo at `rate`; empty with the reason
// when SDL cannot convert them or they would take too much memory.
std::vector<float> converted(SDL_AudioFormat format, int channels, int from, const Uint8* bytes,
                             std::size_t size, int rate, std::string& error) {
    SDL_AudioCVT cvt;
    if (channels < 1 || channels > 255 ||
        SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), from, AUDIO_F32SYS, kChannels,
                          rate) < 0) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t frame = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<std::size_t>(channels);
    const std::uint64_t whole = size / frame * frame;
    if (whole * static_cast<std::uint64_t>(cvt.len_mult) > kMaxConvertBytes) {
        error = "it is too long to decode whole";
        return {};
    }
    if (whole == 0) {
        error = "it holds no samples";
        return {};
    }
    cvt.len = static_cast<int>(whole);
    std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * cvt.len_mult);
    if (cvt.len) std::memcpy(work.data(), bytes, static_cast<std::size_t>(cvt.len));
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return {};
    }
    std::vector<float> out(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float) / kChannels *
                           kChannels);
    if (out.empty()) {
        error = "it holds no samples";
        return out;
    }
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return out;
}

// A short clip decoded whole: WAV through SDL's reader (any encoding it knows), OGG Vorbis
// through our reader; an error text when the bytes are neither or hold no frame.
std::vector<float> decodedWhole(const AudioClip& clip, int rate, std::string& error) {
    if (auto ogg = OggStream::open(clip.bytes)) {
        const OggInfo& f = ogg->format();
        // Its 16-bit samples are held beside the conversion: both within the bound.
        if (static_cast<std::uint64_t>(f.frames) * 2 * static_cast<std::uint64_t>(f.channels) >
            kMaxConvertBytes) {
            error = "it is too long to decode whole";
            return {};
        }
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(f.frames) *
                                      static_cast<std::size_t>(f.channels));
        const std::int64_t read = ogg->read(0, pcm.data(), f.frames);
        return converted(AUDIO_S16LSB, f.channels, f.rate,
                         reinterpret_cast<const Uint8*>(pcm.data()),
                         static_cast<std::size_t>(read) * 2 * f.channels, rate, error);
    }
    if (!media::wavChunksInside(clip.bytes)) {
        error = "it is not a RIFF/WAVE file whose chunks lie within its bytes";
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = SDL_GetError();
        return {};
    }
    auto out = converted(spec.format, spec.channels, spec.freq, buf, len, rate, error);
    SDL_FreeWAV(buf);
    return out;
}
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer, Output output) : mixer_(mixer), output_(output) {
    // Capturing, SDL's silent driver stands in for the card.
    if (capturing()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (capturing()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        error_ = SDL_GetError();
        return;
    }
    // No format changes allowed: SDL converts from float stereo, the mixer's only format.
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kChunkFrames;
    want.callback = &AudioDevice::feed;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    log::info("Audio output: ", SDL_GetCurrentAudioDriver(), " at ", rate_, " Hz");
    // Capturing, the device stays paused: pull() mixes, the callback never runs.
    if (capturing())
        captured_.reserve(static_cast<std::size_t>(kCaptureSeconds) * rate_ * kChannels);
    else
        SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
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
    std::string error;
    auto samples = decodedWhole(clip, rate_, error);
    if (samples.empty()) {
        log::error("Audio clip '", clip.name, "' does not decode: ", error);
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = kChannels;
    pcm->rate = rate_;
    pcm->samples = std::move(samples);
    pcm->length = static_cast<double>(pcm->samples.size() / kChannels) / rate_;
    return pcm;
}

}  // namespace eng
