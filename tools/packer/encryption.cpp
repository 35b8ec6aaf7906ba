/*
 * Turns a built bundle file into the bytes to store, paired with the load method that opens them.
 * makeEncryption picks a service by name, and its Encrypt then handles one bundle per call. Two of
 * the services share memoryForm, which leaves the reading to the cipher; the plain forms go
 * through readFile. Failure travels as nullopt with the text in error, and no state is kept
 * between calls.
 */
#include "tools/packer/encryption.h"

#include <fstream>
#include <iterator>

#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/stream_key.h"

namespace packer {
namespace {

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::optional<EncryptResult> memoryForm(const EncryptFileInfo& info, std::string& error) {
    auto bytes = gf::FileCipher::EncryptFileBytes(info.FileLoadPath, &error);
    if (!bytes) return std::nullopt;
    return EncryptResult{eng::pkg::LoadMethod::Memory, {bytes->begin(), bytes->end()}};
}

}  // namespace

std::optional<EncryptResult> QEVEncryption::Encrypt(const EncryptFileInfo& info,
                                                    std::string& error) {
    // A substring match anywhere in the name is enough. It comes before the ASCII test because the
    // enciphered form stores no offset taken from the name.
    if (info.BundleName.find("data_level") != std::string::npos ||
        info.BundleName.find("data_config") != std::string::npos)
        return memoryForm(info, error);
    if (!ascii(info.BundleName)) {
        error = "bundle name '" + info.BundleName +
                "' is not ASCII: its offset would be counted differently when read";
        return std::nullopt;
    }
    auto plain = readFile(info.FileLoadPath, error);
    if (!plain) return std::nullopt;
    // The prefix length is the name's length: a name of 4 characters puts the bundle's first byte
    // at index 4.
    EncryptResult r{eng::pkg::LoadMethod::FileOffset,
                    std::vector<std::uint8_t>(info.BundleName.size(), 0)};
    r.EncryptedData.insert(r.EncryptedData.end(), plain->begin(), plain->end());
    return r;
}

std::optional<EncryptResult> FileStreamEncryption::Encrypt(const EncryptFileInfo& info,
                                                           std::string& error) {
    auto bytes = readFile(info.FileLoadPath, error);
    if (!bytes) return std::nullopt;
    const std::uint8_t key = gf::BundleStreamKey();
    // XOR keeps the length and undoes itself, so applying the same key again restores the file.
    for (auto& b : *bytes) b ^= key;
    return EncryptResult{eng::pkg::LoadMethod::Stream, std::move(*bytes)};
}

std::optional<EncryptResult> MemoryEncryption::Encrypt(const EncryptFileInfo& info,
                                                       std::string& error) {
    return memoryForm(info, error);
}

std::unique_ptr<IEncryptionServices> makeEncryption(const std::string& form) {
    if (form == "qev") return std::make_unique<QEVEncryption>();
    if (form == "stream") return std::make_unique<FileStreamEncryption>();
    if (form == "memory") return std::make_unique<MemoryEncryption>();
    return nullptr;
}

}  // namespace packer
