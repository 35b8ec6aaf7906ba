/*
 * Checks the XXTEA cipher at two levels: the bare block functions on 32-bit words, and the byte
 * functions that append a length word before enciphering. Published vectors pin down the block
 * cipher, and the size and round-trip checks then build on it. The last test seals hand-made words
 * to reach inputs that encrypt itself never yields, showing that decrypt accepts a result only
 * when its length word fits the data.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/kernel/cipher/xxtea.h"

namespace {

using gf::Bytes;
namespace xxtea = gf::xxtea;

Bytes fromHex(std::string_view hex) {
    Bytes out;
    // Takes two digits at a time and drops an odd one at the end, so "abc" gives the single byte
    // ab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Published vectors, as bytes (words little-endian).
TEST(Xxtea, MatchesPublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* sealed;
    };
    const Case cases[] = {
        {"00000000000000000000000000000000", "0000000000000000", "ab043705808c5d57"},
        {"0102040810204080fffefcf8f0e0c080", "0000000000000000", "d1e78be2c746728a"},
        {"9e3779b99b9773e9b979379e6b695156", "ffffffffffffffff", "67ed0ea8e8973fc5"},
        {"0102040810204080fffefcf8f0e0c080", "fffefcf8f0e0c080", "8c3707c01c7fccc4"},
    };
    for (const auto& c : cases) {
        auto key = xxtea::keyFromBytes(fromHex(c.key));
        Bytes block = fromHex(c.plain);
        std::vector<std::uint32_t> words(block.size() / 4);
        // Byte i lands in word i / 4, shifted by 8 * (i % 4), so the bytes 01 02 04 08 become
        // 0x08040201. The loop after encryption takes the words apart in the same order.
        for (std::size_t i = 0; i < block.size(); ++i) words[i / 4] |= block[i] << (8 * (i % 4));
        xxtea::encryptBlock(words, key);
        Bytes got;
        for (auto w : words)
            for (int b = 0; b < 4; ++b) got.push_back(std::uint8_t(w >> (8 * b)));
        EXPECT_EQ(got, fromHex(c.sealed)) << c.key << " " << c.plain;
        // Works on the same words in place, so they must return to the plain block.
        xxtea::decryptBlock(words, key);
        for (std::size_t i = 0; i < block.size(); ++i)
            EXPECT_EQ(std::uint8_t(words[i / 4] >> (8 * (i % 4))), block[i]);
    }
}

TEST(Xxtea, SizesFollowTheLengthWordLayout) {
    auto key = xxtea::keyFromText("Tolvaren");
    // Data is padded to whole words and one length word follows: 5 bytes take two words plus one,
    // 12 bytes, and 513 take 129 plus one, 520. Empty input stays empty, with no length word, and
    // still deciphers successfully.
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {0, 0}, {1, 8}, {4, 8}, {5, 12}, {513, 520}};
    for (auto [plainSize, sealedSize] : sizes) {
        Bytes plain(plainSize);
        for (std::size_t i = 0; i < plainSize; ++i) plain[i] = std::uint8_t(i * 7 + 1);
        Bytes sealed = xxtea::encrypt(plain, key);
        EXPECT_EQ(sealed.size(), sealedSize) << plainSize;
        auto back = xxtea::decrypt(sealed, key);
        ASSERT_TRUE(back) << plainSize;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Xxtea, KeyTextActsThroughItsFirstEightCharacters) {
    Bytes plain = bytesOf("{\"level\":12}");
    // The key has 16 bytes and each of these characters takes two, so only "TaveRoGu" counts in
    // both key texts.
    Bytes sealed = xxtea::encrypt(plain, xxtea::keyFromText("TaveRoGulm"));
    EXPECT_EQ(xxtea::decrypt(sealed, xxtea::keyFromText("TaveRoGuXYZ")), plain);
    // Compared for inequality only, because a wrong key may give either no value or other bytes.
    EXPECT_NE(xxtea::decrypt(sealed, xxtea::keyFromText("TaveRoGx")), plain);
    // Short keys are zero-padded; UTF-16LE means "A" is the bytes 41 00.
    EXPECT_EQ(xxtea::keyFromText("A"), (xxtea::Key{0x41, 0, 0, 0}));
    // The first character fills the low half of the word and the second the high half: 0x61 and
    // 0x62 give 0x00620061.
    EXPECT_EQ(xxtea::keyFromText("ab"), (xxtea::Key{0x00620061, 0, 0, 0}));
    // Characters beyond ASCII take their UTF-16 code units.
    EXPECT_EQ(xxtea::keyFromText("中"), (xxtea::Key{0x4E2D, 0, 0, 0}));
}

// Enciphers the words as given and adds no length word, so the last one plays that part and a test
// can put any value there.
Bytes sealWords(std::vector<std::uint32_t> words, const xxtea::Key& key) {
    xxtea::encryptBlock(words, key);
    Bytes out;
    for (auto w : words)
        for (int b = 0; b < 4; ++b) out.push_back(std::uint8_t(w >> (8 * b)));
    return out;
}

TEST(Xxtea, InputEncryptCannotMakeFails) {
    auto key = xxtea::keyFromText("fenWub");
    Bytes sealed = xxtea::encrypt(bytesOf("hello"), key);
    EXPECT_FALSE(xxtea::decrypt(sealed, xxtea::keyFromText("other"))) << "wrong key";
    // "hello" seals to 12 bytes, so cutting one leaves 11, which cannot be split into words.
    EXPECT_FALSE(xxtea::decrypt(Bytes(sealed.begin(), sealed.end() - 1), key)) << "not whole words";
    EXPECT_FALSE(xxtea::decrypt(Bytes{1, 2, 3, 4}, key)) << "a single word";
    struct Case {
        std::vector<std::uint32_t> words;
        bool valid;
    };
    // With n words in all, the last must lie between 4 * (n - 1) - 3 and 4 * (n - 1). Three words
    // therefore allow lengths 5 to 8, and two words allow 1 to 4.
    const Case cases[] = {
        {{1, 2, 8}, true},   // two data words, 8 bytes
        {{1, 2, 5}, true},   // two data words, 5 bytes
        {{1, 2, 9}, false},  // longer than the data words
        {{1, 2, 4}, false},  // the second data word would be spare
        {{1, 12}, false},    // the length word itself is no data
        {{1, 0}, false},     // zero length is never written
    };
    for (const auto& c : cases)
        EXPECT_EQ(xxtea::decrypt(sealWords(c.words, key), key).has_value(), c.valid)
            << c.words.back();
}

}  // namespace
