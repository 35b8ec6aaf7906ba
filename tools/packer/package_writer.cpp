#include "tools/packer/package_writer.h"

#include <fstream>
#include <iterator>

#include "engine/assets/bundle.h"
#include "engine/assets/paths.h"
#include "engine/assets/bundle_list.h"
#include "engine/assets/package_manifest.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "tools/packer/encryption.h"

namespace packer {
namespace fs = std::filesystem;
namespace {

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The plain container of a packed bundle file: as it is, behind the 512-byte header, or
// deciphered whole.
std::shared_ptr<eng::Bundle> plainBundle(const std::vector<std::uint8_t>& bytes,
                                         const std::string& seed, std::vector<std::uint8_t>& plain,
                                         std::string& error) {
    std::string e;
    if (auto b = eng::Bundle::openMemory(bytes, e)) {
        plain = bytes;
        return b;
    }
    if (bytes.size() > gf::FileCipher::kBundleHeaderSize) {
        std::vector<std::uint8_t> rest(bytes.begin() + gf::FileCipher::kBundleHeaderSize,
                                       bytes.end());
        if (auto b = eng::Bundle::openMemory(rest, e)) {
            plain = std::move(rest);
            return b;
        }
    }
    // The seed of the list, else the configuration key.
    for (const std::string& key : {seed, std::string()})  // NOLINT: two keys to try
        if (auto d = gf::FileCipher::DecryptConfigBytes(bytes, key))
            if (auto b = eng::Bundle::openMemory(*d, e)) {
                plain.assign(d->begin(), d->end());
                return b;
            }
    error = e;
    return nullptr;
}

bool writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) error = "cannot write " + p.string();
    return static_cast<bool>(out);
}

}  // namespace

PackageResult writePackage(const PackageOptions& o) {
    PackageResult result;
    // "plain": the unprotected simulated build the editor-simulation play mode reads.
    const bool simulated = o.form == "plain";
    auto service = makeEncryption(o.form);
    if (!service && !simulated) {
        result.errors.push_back("unknown package form '" + o.form +
                                "' (qev, stream, memory, plain)");
        return result;
    }
    const fs::path bundles = o.contentDir / o.platform / o.game;
    const fs::path target = o.outDir / o.platform / "ResPackage" / (simulated ? "Simulate" : "");
    std::string why;
    auto listText = gf::FileCipher::ReadEncryptedText(bundles / "ABFiles.txt", &why);
    std::string text = listText ? *listText : std::string();
    if (!listText || text.empty()) {
        std::ifstream in(bundles / "ABFiles.txt");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    auto list = eng::BundleList::parse(text, error);
    if (!list) {
        result.errors.push_back((bundles / "ABFiles.txt").string() + ": " + error);
        return result;
    }
    eng::pkg::PackageManifest manifest;
    manifest.package = o.packageName;
    manifest.version = o.version;
    const fs::path scratch = target / ".plain";
    for (const auto& entry : list->entries()) {
        // Raw assets (the native sounds at their native path) are no bundles.
        if (!entry.name.ends_with(eng::paths::kBundleExtension) && entry.name != o.game) continue;
        std::vector<std::uint8_t> plain;
        const std::string& seed = list->enciphered ? list->seed : o.seed;
        auto bundle = plainBundle(readBytes(bundles / entry.fileName), seed, plain, error);
        if (!bundle) {
            result.errors.push_back(entry.name + ": " + error);
            continue;
        }
        // The location keeps the content path; the package names the bundle after it with "_"
        // for "/" ("data/config" is stored as "data_config").
        std::string location = entry.name;
        if (location.ends_with(".bundle")) location.resize(location.size() - 7);
        std::string name = location;
        for (char& c : name)
            if (c == '/') c = '_';
        const std::string file = name + ".pkg";
        fs::path plainFile = scratch / file;
        if (!writeFile(plainFile, plain, error)) {
            result.errors.push_back(error);
            continue;
        }
        auto stored =
            simulated
                ? std::optional<EncryptResult>(EncryptResult{eng::pkg::LoadMethod::Normal, plain})
                : service->Encrypt({name, plainFile}, error);
        if (!stored) {
            result.errors.push_back(name + ": " + error);
            continue;
        }
        if (!writeFile(target / file, stored->EncryptedData, error)) {
            result.errors.push_back(error);
            continue;
        }
        eng::pkg::PackageBundle pb{name,
                                   file,
                                   stored->LoadMethod,
                                   stored->EncryptedData.size(),
                                   {location.substr(0, location.find('/'))}};
        manifest.addBundle(pb);
        manifest.addAsset(location, {name, ""});
        for (const auto& a : bundle->index())
            manifest.addAsset(location + "/" + a.name, {name, a.name});
        ++result.bundles;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::ofstream(target / (o.packageName + ".manifest")) << manifest.format();
    result.ok = result.errors.empty();
    return result;
}

}  // namespace packer
