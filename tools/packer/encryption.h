// The three protected forms of asset-package bundles, as the package writer asks for them:
// each service turns a built bundle file into the bytes to store and the load method the game
// opens them with again.
//
//   packer::QEVEncryption qev;
//   std::string error;
//   auto r = qev.Encrypt({"prefabs/card.prefab", "/tmp/card.bundle"}, error);
//   // r->LoadMethod == FileOffset: 19 zero bytes, then the bundle
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/package_manifest.h"

namespace packer {

struct EncryptFileInfo {
    std::string BundleName;
    std::filesystem::path FileLoadPath;
};

struct EncryptResult {
    eng::pkg::LoadMethod LoadMethod = eng::pkg::LoadMethod::Normal;
    std::vector<std::uint8_t> EncryptedData;
};

class IEncryptionServices {
public:
    virtual ~IEncryptionServices() = default;
    // Nullopt with error when the file cannot be read or the name cannot be stored.
    virtual std::optional<EncryptResult> Encrypt(const EncryptFileInfo& info,
                                                 std::string& error) = 0;
};

// Configuration bundles ("data_level", "data_config") enciphered whole; every other bundle
// behind as many zero bytes as its name has characters (names must be ASCII, so the game
// counts the same).
class QEVEncryption : public IEncryptionServices {
public:
    std::optional<EncryptResult> Encrypt(const EncryptFileInfo& info, std::string& error) override;
};

// Every byte combined with the stream key by XOR.
class FileStreamEncryption : public IEncryptionServices {
public:
    std::optional<EncryptResult> Encrypt(const EncryptFileInfo& info, std::string& error) override;
};

// The whole file enciphered with the bundle cipher.
class MemoryEncryption : public IEncryptionServices {
public:
    std::optional<EncryptResult> Encrypt(const EncryptFileInfo& info, std::string& error) override;
};

// "qev", "stream" or "memory"; null for another name.
std::unique_ptr<IEncryptionServices> makeEncryption(const std::string& form);

}  // namespace packer
