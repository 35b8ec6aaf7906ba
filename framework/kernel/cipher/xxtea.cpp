/*
 * Packs bytes into little-endian 32-bit words, enciphers the whole message as a single block and
 * unpacks the words again. encrypt() appends the byte length as a last word, which decrypt() uses
 * both to cut off the zero padding and to refuse input that does not fit. Key texts go through
 * UTF-16LE and the same word packing.
 */
#include "framework/kernel/cipher/xxtea.h"

#include "framework/data/encoding/utf16.h"

namespace gf::xxtea {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p,
                  std::uint32_t e, const Key& key) {
    // (p & 3) ^ e picks one of the four key words: p = 5 and e = 2 give 1 ^ 2 = 3.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

std::vector<std::uint32_t> toWords(std::span<const std::uint8_t> bytes) {
    // Rounds up, so 5 bytes take 2 words and the unused upper bytes stay zero.
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
    return words;
}

Bytes toBytes(const std::vector<std::uint32_t>& words, std::size_t count) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::uint8_t(words[i / 4] >> (8 * (i % 4)));
    return out;
}

Bytes utf16le(std::string_view text) {
    Bytes out;
    for (char16_t unit : toUtf16(text)) {
        out.push_back(std::uint8_t(unit & 0xFF));
        out.push_back(std::uint8_t(unit >> 8));
    }
    return out;
}

}  // namespace

void encryptBlock(std::span<std::uint32_t> v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    // Short blocks get more rounds: 2 words get 32, more than 52 words get 6. The count is never
    // zero, which the do-while needs.
    std::uint32_t rounds = 6 + 52 / std::uint32_t(n);
    std::uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        // The last word's right neighbour wraps round to v[0]; p is n - 1 here and still selects
        // the key word.
        y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    } while (--rounds);
}

void decryptBlock(std::span<std::uint32_t> v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    std::uint32_t rounds = 6 + 52 / std::uint32_t(n);
    // Starts from the sum of the last enciphering round and walks rounds and words backwards, so
    // mix() sees the same neighbours as when the word was enciphered.
    std::uint32_t sum = rounds * kDelta, y = v[0], z;
    do {
        std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = std::uint32_t(n - 1);
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    } while (--rounds);
}

Key keyFromBytes(std::span<const std::uint8_t> bytes) {
    // The cut at 16 bytes keeps the word count at four or less, so the copy below stays inside the
    // key.
    auto words = toWords(bytes.first(std::min<std::size_t>(bytes.size(), 16)));
    Key key{};
    for (std::size_t i = 0; i < words.size(); ++i) key[i] = words[i];
    return key;
}

Key keyFromText(std::string_view text) {
    return keyFromBytes(utf16le(text));
}

Bytes encrypt(std::span<const std::uint8_t> plain, const Key& key) {
    if (plain.empty()) return {};
    auto words = toWords(plain);
    // The length word also brings the shortest message to the two words encryptBlock() needs: 5
    // bytes become 2 data words plus this one, 12 bytes in all.
    words.push_back(std::uint32_t(plain.size()));
    encryptBlock(words, key);
    return toBytes(words, words.size() * 4);
}

std::optional<Bytes> decrypt(std::span<const std::uint8_t> sealed, const Key& key) {
    if (sealed.empty()) return Bytes{};
    // Only what encrypt() can produce is accepted: whole words, at least one data word, and a
    // length that fits the data words without a spare one. Anything else (a wrong key, a
    // truncated or plain file) would otherwise come back as plain text.
    if (sealed.size() < 8 || sealed.size() % 4 != 0) return std::nullopt;
    auto words = toWords(sealed);
    decryptBlock(words, key);
    const std::size_t length = words.back(), dataWords = words.size() - 1;
    // With 12 sealed bytes there are 2 data words, so only lengths 5 to 8 pass. The size check
    // above ensures at least one data word, so the subtraction cannot wrap.
    if (length > 4 * dataWords || length <= 4 * (dataWords - 1)) return std::nullopt;
    return toBytes(words, length);
}

}  // namespace gf::xxtea
