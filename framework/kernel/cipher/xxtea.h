// XXTEA (corrected block TEA) with a trailing length word, and the text-key form the game uses.
//
//   auto key = gf::xxtea::keyFromText("Tolvaren");        // UTF-16LE bytes of the text
//   gf::Bytes sealed = gf::xxtea::encrypt(plain, key);     // 4 * ceil(L / 4) + 4 bytes
//   std::optional<gf::Bytes> back = gf::xxtea::decrypt(sealed, key);  // nullopt: not valid
//
// The block functions work on words exactly as the published algorithm does, so published
// test vectors check them directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gf {

using Bytes = std::vector<std::uint8_t>;

namespace xxtea {

using Key = std::array<std::uint32_t, 4>;

// Enciphers / deciphers n >= 2 words in place; fewer words are left as they are.
void encryptBlock(std::span<std::uint32_t> words, const Key& key);
void decryptBlock(std::span<std::uint32_t> words, const Key& key);

// Bytes to a key: little-endian words, zero-padded to four, words after the fourth unused.
Key keyFromBytes(std::span<const std::uint8_t> bytes);
// A key text (UTF-8) through its UTF-16LE bytes: only the first eight characters act.
Key keyFromText(std::string_view text);

// Empty in, empty out. Else the zero-padded words plus one word holding the length.
Bytes encrypt(std::span<const std::uint8_t> plain, const Key& key);
// Empty in, empty out. nullopt for input encrypt() cannot have made: not whole words, under
// 8 bytes, or a stored length that does not fit the data words exactly.
std::optional<Bytes> decrypt(std::span<const std::uint8_t> sealed, const Key& key);

}  // namespace xxtea
}  // namespace gf
