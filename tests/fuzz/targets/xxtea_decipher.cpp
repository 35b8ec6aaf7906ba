// Deciphering arbitrary bytes with a key taken from the input's first bytes.
#include <algorithm>

#include "framework/kernel/cipher/xxtea.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(xxtea_decipher) {
    std::size_t keyBytes = std::min<std::size_t>(size, 16);
    auto key = gf::xxtea::keyFromBytes({data, keyBytes});
    auto plain = gf::xxtea::decrypt({data + keyBytes, size - keyBytes}, key);
    if (plain) {
        auto again = gf::xxtea::encrypt(*plain, key);
        auto back = gf::xxtea::decrypt(again, key);
        if (!back || *back != *plain) __builtin_trap();  // a round trip must hold
    }
    gf::xxtea::keyFromText(gf_fuzz::text(data, size));
    return 0;
}
