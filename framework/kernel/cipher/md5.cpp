/*
 * Feeds bytes from memory, an open stream or a file path through an OpenSSL digest context and
 * renders the result as hex. Each digest function makes its own context, adds the data in one or
 * more pieces and calls hex() once at the end, because finalising ends the digest. The two file
 * readers count the bytes as they hash them, so size and digest describe the same read.
 */
#include "framework/kernel/cipher/md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace gf::digest {
namespace {

struct Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    Context() { EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr); }
    void add(const void* data, std::size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
    std::string hex() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx.get(), out, &len);
        static constexpr char kDigits[] = "0123456789abcdef";
        // Two characters per digest byte, high half first: 0xA7 becomes "a7", and MD5's 16 bytes
        // give 32 characters.
        std::string text(len * 2, '0');
        for (unsigned int i = 0; i < len; ++i) {
            text[2 * i] = kDigits[out[i] >> 4];
            text[2 * i + 1] = kDigits[out[i] & 15];
        }
        return text;
    }
};

}  // namespace

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    Context c;
    c.add(bytes.data(), bytes.size());
    return c.hex();
}

std::string md5Hex(std::string_view text) {
    Context c;
    c.add(text.data(), text.size());
    return c.hex();
}

std::optional<FileDigest> md5Stream(std::FILE* file) {
    Context c;
    FileDigest result;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        c.add(buffer, got);
        result.size += got;
        // A short count means either end of file or a failed read; ferror() tells them apart after
        // the loop.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file)) return std::nullopt;
    result.md5 = c.hex();
    return result;
}

std::optional<FileDigest> md5File(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    Context c;
    FileDigest result;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The final read usually fails with a partial block, so gcount() bytes are added before
        // the loop tests the stream again.
        auto got = std::size_t(in.gcount());
        c.add(buffer, got);
        result.size += got;
    }
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    result.md5 = c.hex();
    return result;
}

}  // namespace gf::digest
