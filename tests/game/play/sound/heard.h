// What the capturing audio device heard, made comparable with the shipped clips: both as mono
// at one low rate, and the best match of one within the other (normalised correlation over
// every offset), so a test can tell which clip plays, where in it, how loud, and what is heard
// beside it.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/types.h"
#include "engine/audio/audio.h"
#include "engine/audio/ogg_stream.h"

namespace game::test {

// Heard and clip samples meet at this rate (44100 / 8, 22050 / 4).
inline constexpr double kHeardRate = 5512.5;

// Mono, averaged down to kHeardRate from `rate` (a whole multiple of it).
inline std::vector<float> Down(const std::vector<float>& samples, int channels, int rate) {
    const int step = static_cast<int>(std::lround(rate / kHeardRate));
    std::vector<float> out;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    out.reserve(frames / static_cast<std::size_t>(step));
    for (std::size_t f = 0; f + static_cast<std::size_t>(step) <= frames;
         f += static_cast<std::size_t>(step)) {
        double sum = 0;
        for (int k = 0; k < step; ++k)
            for (int c = 0; c < channels; ++c)
                sum +=
                    samples[(f + static_cast<std::size_t>(k)) * static_cast<std::size_t>(channels) +
                            static_cast<std::size_t>(c)];
        out.push_back(static_cast<float>(sum / (step * channels)));
    }
    return out;
}

// What the device heard since the last call, at kHeardRate.
inline std::vector<float> Heard(eng::Audio& audio) {
    return Down(audio.takeCaptured(), 2, audio.outputRate());
}

// A shipped clip as the mixer plays it, at kHeardRate: loaded from its packed bundle and
// decoded the way the device decodes it.
inline std::vector<float> Clip(eng::Audio& audio, const std::filesystem::path& content,
                               const std::string& resPath) {
    std::string lower = resPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string name = resPath.substr(resPath.rfind('/') + 1);
    std::string error;
    auto bundle =
        eng::Bundle::openFile(content / "Android/proj_tesk" / (lower + ".bundle"), 512, error);
    auto clip = bundle ? bundle->load<eng::AudioClip>(name, &error) : nullptr;
    if (!clip) return {};
    auto pcm = audio.load(*clip);
    std::vector<float> samples;
    if (!pcm->encoded.empty()) {
        auto reader = eng::OggStream::open(pcm->encoded);
        std::vector<std::int16_t> pcm16(
            static_cast<std::size_t>(pcm->encodedFrames * pcm->channels));
        const auto got = reader ? reader->read(0, pcm16.data(), pcm->encodedFrames) : 0;
        pcm16.resize(static_cast<std::size_t>(got * pcm->channels));
        for (std::int16_t v : pcm16) samples.push_back(static_cast<float>(v) / 32768.f);
    } else if (!pcm->stream.empty()) {
        for (std::int16_t v : pcm->stream) samples.push_back(static_cast<float>(v) / 32768.f);
    } else {
        samples = pcm->samples;
    }
    return Down(samples, pcm->channels, pcm->rate);
}

inline float Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

struct Match {
    float similarity = 0;    // normalised correlation, 1: the same shape
    std::size_t offset = 0;  // where in the longer one the shorter one lies
    float gain = 0;          // shorter ≈ gain × longer there
};

// The best place of `part` within `whole` (wrapping round when it loops).
inline Match Find(const std::vector<float>& part, const std::vector<float>& whole, bool loops) {
    Match best;
    const std::size_t m = part.size(), n = whole.size();
    if (m == 0 || n == 0 || (!loops && m > n)) return best;
    double partEnergy = 0;
    for (float v : part) partEnergy += double(v) * v;
    if (partEnergy <= 0) return best;
    const std::size_t offsets = loops ? n : n - m + 1;
    for (std::size_t o = 0; o < offsets; ++o) {
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < m; ++i) {
            const double w = whole[(o + i) % n];
            dot += part[i] * w;
            energy += w * w;
        }
        if (energy <= 0) continue;
        const auto s = static_cast<float>(dot / std::sqrt(partEnergy * energy));
        if (s > best.similarity) best = {s, o, static_cast<float>(dot / energy)};
    }
    return best;
}

// How like `whole` from `offset` on (give or take two samples) `part` is.
inline float SimilarityAt(const std::vector<float>& part, const std::vector<float>& whole,
                          std::size_t offset) {
    float best = 0;
    const std::size_t n = whole.size();
    if (n == 0 || part.empty()) return best;
    double partEnergy = 0;
    for (float v : part) partEnergy += double(v) * v;
    for (std::size_t d = 0; d <= 4; ++d) {
        const std::size_t o = (offset + n + d - 2) % n;
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const double w = whole[(o + i) % n];
            dot += part[i] * w;
            energy += w * w;
        }
        if (energy > 0 && partEnergy > 0)
            best = std::max(best, static_cast<float>(dot / std::sqrt(partEnergy * energy)));
    }
    return best;
}

}  // namespace game::test
