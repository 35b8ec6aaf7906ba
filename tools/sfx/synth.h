// Sound effects from a short recipe: a few voices (sine, triangle, square, saw, noise) with a
// pitch glide, an attack/decay/release envelope and, for noise, a sweeping low-pass filter;
// patterns of note names for melodies and loops. Output: 16-bit mono PCM WAV, or OGG Vorbis.
//
//   {"rate": 22050, "gain": 0.8, "voices": [
//      {"wave": "sine", "start": 0, "length": 0.09, "freq": 880, "to": 1320,
//       "attack": 0.002, "decay": 25, "release": 0.02, "gain": 0.7, "harmonics": [1, 0.3]},
//      {"wave": "noise", "length": 0.4, "cutoff": 300, "cutoffTo": 4000, "gain": 0.5}],
//    "patterns": [{"wave": "triangle", "beat": 0.25, "notes": "C5 E5 G5 - C6", "gain": 0.3,
//                  "start": 0, "length": 0.22}]}
//
// "length" cuts (or pads) the whole sound to that many seconds; with "loop": true the tails
// that ring past it are folded onto the start, so the sound repeats without a seam.
// "format": "ogg" gives an OGG Vorbis stream instead ("quality" -0.1..1, 0.3 by default): how
// the music ships, decoded as it plays.
//
// The same recipe always gives the same bytes (noise comes from a fixed-seed generator).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sfx {

// Nullopt with error naming the bad field.
std::optional<std::vector<std::uint8_t>> synthesize(const nlohmann::json& recipe,
                                                    std::string& error);
// "A4" -> 440; "C#5", "Eb3"; nullopt when not a note name.
std::optional<double> noteFrequency(const std::string& name);

}  // namespace sfx
