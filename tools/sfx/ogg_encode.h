// Mono samples in -1..1 to an OGG Vorbis stream: how long sounds (the music) ship, decoded a
// window at a time as they play instead of held whole. The same samples give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// Quality -0.1..1 (the encoder's VBR scale); empty with error set when the encoder refuses.
std::vector<std::uint8_t> encodeOgg(const std::vector<double>& mono, int rate, float quality,
                                    std::string& error);

}  // namespace sfx
