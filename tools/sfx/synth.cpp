/*
 * Turns a JSON recipe into the bytes of a mono WAV or OGG sound. Explicit voices and the notes of
 * patterns become one list of voices, each of which is rendered additively into a shared buffer of
 * doubles. The buffer is then cut or padded to the wanted length, with tails folded back for a
 * loop, passed through the limiter and encoded. Bad voices, notes, rates and formats come back as
 * an empty result with the error text set.
 */
#include "tools/sfx/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "tools/sfx/ogg_encode.h"

namespace sfx {

namespace {

using json = nlohmann::json;

// Times are in seconds, frequencies in hertz. The zeros of to and cutoffTo are never rendered as
// defaults: readVoice replaces them with freq and cutoff when the recipe leaves them out.
struct Voice {
    std::string wave = "sine";
    double start = 0, length = 0.1, freq = 440, to = 0;
    double attack = 0.005, decay = 0, release = 0.02, gain = 0.5;
    double cutoff = 2000, cutoffTo = 0;
    std::vector<double> harmonics{1};
};

// Deterministic white noise.
struct Noise {
    // The seed must not be zero, since xorshift would then give zero for ever.
    std::uint32_t state = 0x9E3779B9u;
    double next() {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        // Maps the 32-bit state onto -1..1: the largest value, 4294967295, divides to exactly 2
        // and gives 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at 0
// through 0 at 0.25 to 1 at 0.5 and back. Any name not tested here gives a sine.
double oscillator(const std::string& wave, double phase) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    return std::sin(2 * std::numbers::pi * p);
}

bool readVoice(const json& j, Voice& v, const std::string& where, std::string& error) {
    static const std::vector<std::string> waves = {"sine", "triangle", "square", "saw", "noise"};
    try {
        v.wave = j.value("wave", v.wave);
        v.start = j.value("start", v.start);
        v.length = j.value("length", v.length);
        v.freq = j.value("freq", v.freq);
        // Defaults to the freq read just above, so the order of these lines matters: without "to"
        // the glide ratio is 1 and the pitch holds. cutoffTo follows cutoff in the same way.
        v.to = j.value("to", v.freq);
        v.attack = j.value("attack", v.attack);
        v.decay = j.value("decay", v.decay);
        v.release = j.value("release", v.release);
        v.gain = j.value("gain", v.gain);
        v.cutoff = j.value("cutoff", v.cutoff);
        v.cutoffTo = j.value("cutoffTo", v.cutoff);
        v.harmonics = j.value("harmonics", v.harmonics);
    } catch (const json::exception&) {
        error = where + ": every voice field is a number (wave a name, harmonics a list)";
        return false;
    }
    if (std::find(waves.begin(), waves.end(), v.wave) == waves.end()) {
        error = where + ": unknown wave '" + v.wave + "'";
        return false;
    }
    // render divides by length and freq, so these must be above zero, while start, attack and
    // release may be zero.
    if (v.length <= 0 || v.start < 0 || v.freq <= 0 || v.attack < 0 || v.release < 0) {
        error = where + ": start, length, freq, attack and release must be positive";
        return false;
    }
    return true;
}

// Adds to what is already in mix, so voices may overlap and come in any order. At rate 22050 a
// voice with start 1 and length 0.5 covers samples 22050 to 33074, and the buffer grows with
// silence if it is shorter.
void render(const Voice& v, int rate, std::vector<double>& mix) {
    auto first = static_cast<std::size_t>(v.start * rate);
    auto count = static_cast<std::size_t>(v.length * rate);
    if (mix.size() < first + count) mix.resize(first + count, 0.0);
    // Seeded afresh for each voice, so the same recipe always renders the same noise.
    Noise noise;
    double phase = 0, low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate, u = t / v.length;
        // Equal times give equal pitch ratios: from 440 to 880 the halfway point is about 622, not
        // 660.
        double freq = v.freq * std::pow(v.to / v.freq, u);  // exponential glide
        // A linear rise to 1 over the attack, then an exponential fall counted from its end. With
        // decay 10 the level is about 0.37 a tenth of a second later; with decay 0 it holds.
        double env =
            v.attack > 0 && t < v.attack ? t / v.attack : std::exp(-v.decay * (t - v.attack));
        // The release lies inside the length and scales the envelope down to avoid a click at the
        // end: with release 0.02 and 0.005 left, the factor is 0.25.
        double left = v.length - t;
        if (v.release > 0 && left < v.release) env *= left / v.release;
        double s = 0;
        if (v.wave == "noise") {
            double cutoff = v.cutoff * std::pow(v.cutoffTo / v.cutoff, u);
            // Coefficient of a one-pole low-pass; low carries the filter's state from sample to
            // sample. A cutoff of 2000 at rate 22050 gives about 0.43, so each step covers that
            // share of the distance to the new noise value.
            double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate);
            low += a * (noise.next() - low);
            s = low * 2;
        } else {
            // Entry h weights the wave at h + 1 times the base frequency: {1, 0.5} adds the octave
            // at half strength.
            for (std::size_t h = 0; h < v.harmonics.size(); ++h)
                s += v.harmonics[h] * oscillator(v.wave, phase * static_cast<double>(h + 1));
            // Summed per sample instead of computed from t, so the wave stays continuous while
            // freq glides.
            phase += freq / rate;
        }
        mix[first + i] += s * env * v.gain;
    }
}

// Low byte first, whatever the host's byte order: 0x1234 is written as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::vector<std::uint8_t> wav(const std::vector<double>& samples, int rate) {
    std::vector<std::uint8_t> out;
    auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size of what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so 44100 at rate 22050.
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataSize);
    // Clamped before scaling, so the rounded value lies in -32767..32767 and fits 16 bits. The
    // cast to unsigned keeps the bit pattern: -1 is stored as FFFF.
    for (double s : samples)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    return out;
}

}  // namespace

// Takes a capital letter, an optional # or b, and one octave digit 0..8; anything else gives
// nullopt. A4 is semitone 9 in octave 4, so 5 * 12 + 9 = 69 and 440 Hz.
std::optional<double> noteFrequency(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semi = semis[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semi, ++at;
    else if (name[at] == 'b')
        --semi, ++at;
    // Exactly one character must remain. The length is tested first, so "A#" is refused before the
    // missing digit would be read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // An accidental may cross the octave: Cb4 has semitone -1 and gives 59, the same as B3.
    int midi = (name[at] - '0' + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<std::vector<std::uint8_t>> synthesize(const json& recipe, std::string& error) {
    if (!recipe.is_object()) {
        error = "a recipe is a JSON object";
        return std::nullopt;
    }
    int rate = recipe.value("rate", 22050);
    double gain = recipe.value("gain", 0.8);
    if (rate < 8000 || rate > 96000) {
        error = "rate must lie in 8000..96000";
        return std::nullopt;
    }
    std::vector<Voice> voices;
    auto voicesJson = recipe.find("voices");
    if (voicesJson != recipe.end()) {
        for (std::size_t i = 0; i < voicesJson->size(); ++i) {
            Voice v;
            if (!readVoice((*voicesJson)[i], v, "voices[" + std::to_string(i) + "]", error))
                return std::nullopt;
            voices.push_back(v);
        }
    }
    auto patterns = recipe.find("patterns");
    if (patterns != recipe.end()) {
        for (std::size_t i = 0; i < patterns->size(); ++i) {
            auto& p = (*patterns)[i];
            std::string where = "patterns[" + std::to_string(i) + "]";
            // The pattern object is read as a voice itself, so its wave, envelope and gain apply
            // to each of its notes.
            Voice base;
            if (!readVoice(p, base, where, error)) return std::nullopt;
            // beat is the step in seconds between notes, not their length, so longer notes
            // overlap. A rest advances the time too: from start 0 with beat 0.25, "A4 - C5" sounds
            // at 0 and 0.5.
            double beat = p.value("beat", 0.25), at = base.start;
            std::istringstream notes(p.value("notes", ""));
            for (std::string n; notes >> n; at += beat) {
                if (n == "-") continue;  // a rest
                auto f = noteFrequency(n);
                if (!f) {
                    error = where + ": '" + n + "' is not a note name";
                    return std::nullopt;
                }
                Voice v = base;
                // to is set along with freq, so a note holds its pitch even if the pattern names a
                // "to".
                v.start = at, v.freq = v.to = *f;
                voices.push_back(v);
            }
        }
    }
    if (voices.empty()) {
        error = "a recipe needs voices or patterns";
        return std::nullopt;
    }
    std::vector<double> mix;
    for (auto& v : voices) render(v, rate, mix);
    // Without "length" the buffer ends with the last voice and "loop" has no effect. With length 2
    // at rate 22050, n is 44100 and a tail sample at 44105 is added to sample 5. The fold has to
    // come before the resize, which drops the tail.
    if (recipe.contains("length")) {
        const auto n = static_cast<std::size_t>(recipe.value("length", 0.0) * rate);
        // A loop folds the tails that ring past its end onto its start, so that the last
        // sample runs on into the first when it plays again.
        if (recipe.value("loop", false) && n > 0)
            for (std::size_t i = n; i < mix.size(); ++i) mix[i % n] += mix[i];
        mix.resize(n, 0.0);
    }
    // Applied after the fold, so the summed tails are limited as well and the encoders get values
    // within -1..1.
    for (double& s : mix) s = std::tanh(s * gain);  // soft limit
    const std::string format = recipe.value("format", "wav");
    if (format == "ogg") {
        auto bytes = encodeOgg(mix, rate, recipe.value("quality", 0.3f), error);
        // Empty bytes mean that the encoder refused the settings; error already holds its message.
        if (bytes.empty()) return std::nullopt;
        return bytes;
    }
    if (format != "wav") {
        error = "format must be \"wav\" or \"ogg\"";
        return std::nullopt;
    }
    return wav(mix, rate);
}

}  // namespace sfx
