#include "framework/kernel/cipher/file_cipher.h"

#include <algorithm>

#include "engine/core/files/keep_aside.h"
#include "engine/core/log.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/md5.h"

namespace gf {
namespace {

FileCipher::LocalData& localData() {
    static FileCipher::LocalData place;
    return place;
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string asText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

Bytes seal(std::span<const std::uint8_t> plain, std::string_view key) {
    return xxtea::encrypt(plain, xxtea::keyFromText(key));
}

std::optional<Bytes> open(std::span<const std::uint8_t> sealed, std::string_view key,
                          std::string* error, const std::filesystem::path& source = {}) {
    auto plain = xxtea::decrypt(sealed, xxtea::keyFromText(key));
    if (!plain && error)
        *error = source.empty() ? std::string("not valid cipher text")
                                : source.string() + " is not valid cipher text";
    return plain;
}

std::optional<Bytes> openFile(const std::filesystem::path& path, std::string_view key,
                              std::string* error) {
    auto bytes = fileio::readBytes(path, error);
    if (!bytes) return std::nullopt;
    return open(*bytes, key, error, path);
}

bool sealFile(const std::filesystem::path& path, std::string_view key, std::string* error) {
    auto bytes = fileio::readBytes(path, error);
    return bytes && fileio::writeBytes(path, seal(*bytes, key), error);
}

std::string_view orDefault(std::string_view key, const std::string& fallback) {
    return key.empty() ? std::string_view(fallback) : key;
}

std::filesystem::path dataFilePath(std::string_view dataKey, bool userData) {
    auto& place = localData();
    std::filesystem::path folder = place.dataFolder ? place.dataFolder(userData) : "";
    return folder / (std::string(dataKey) + ".txt");
}

}  // namespace

const FileCipher::Keys& FileCipher::keys() {
    static const Keys k{GF_KEY_LOCAL_GAME_DATA, GF_KEY_DOWNLOADED_TABLES, GF_KEY_CONFIG_FILES};
    return k;
}

void FileCipher::SetLocalData(LocalData place) {
    localData() = std::move(place);
}

std::optional<std::string> FileCipher::DecryptToString(std::span<const std::uint8_t> bytes) {
    auto plain = open(bytes, keys().downloadedTables, nullptr);
    if (!plain) return std::nullopt;
    return asText(*plain);
}

bool FileCipher::WriteDataFile(std::string_view dataKey, std::string_view text, bool userData) {
    auto path = dataFilePath(dataKey, userData);
    eng::log::info("Login:存储本地数据文件=savePath:[", path.string(), "]  str[", text, "]");
    std::string why;
    if (fileio::writeBytes(path, seal(asBytes(text), keys().localGameData), &why)) return true;
    eng::log::error("存储本地文件发生异常：", why);
    return false;
}

std::string FileCipher::ReadDataFile(std::string_view dataKey, bool userData) {
    return ReadDataFileChecked(dataKey, userData).text;
}

FileCipher::DataFile FileCipher::ReadDataFileChecked(std::string_view dataKey, bool userData) {
    auto path = dataFilePath(dataKey, userData);
    std::error_code ec;
    auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    std::string why;
    std::optional<Bytes> plain;
    if (status.type() == std::filesystem::file_type::directory)
        why = path.string() + ": a folder stands in its place";
    else if (std::filesystem::file_size(path, ec) == 0 && !ec)
        why = path.string() + ": the file is empty";
    else
        plain = openFile(path, keys().localGameData, &why);
    if (!plain) {
        KeepDataFileAside(dataKey, userData, why);
        return {DataFile::State::Damaged, {}};
    }
    auto text = asText(*plain);
    eng::log::info("Login:读取本地数据文件=savePath:[", path.string(), "]  str[", text, "]");
    return {DataFile::State::Read, std::move(text)};
}

void FileCipher::KeepDataFileAside(std::string_view dataKey, bool userData,
                                   const std::string& why) {
    std::string moveError;
    auto aside = eng::keepAside(dataFilePath(dataKey, userData), &moveError);
    eng::log::error("读取[", dataKey, "]本地文件发生异常:", why,
                    aside ? "，已保留为：" + aside->string() : "，" + moveError);
}

bool FileCipher::SaveGameDataFile(const std::filesystem::path& path, std::string_view text) {
    std::string why;
    if (fileio::writeBytes(path, seal(asBytes(text), keys().localGameData), &why)) return true;
    eng::log::error("存储本地文件发生异常：", why);
    return false;
}

std::string FileCipher::ReadGameDataFile(const std::filesystem::path& path) {
    if (!fileio::exists(path)) return {};
    std::string why;
    auto plain = openFile(path, keys().localGameData, &why);
    if (!plain) {
        eng::log::error("读取本地文件[", path.string(), "]发生异常", why);
        return {};
    }
    return asText(*plain);
}

bool FileCipher::EncryptFileInPlace(const std::filesystem::path& path, std::string* error) {
    return sealFile(path, keys().downloadedTables, error);
}

std::optional<std::string> FileCipher::ReadEncryptedText(const std::filesystem::path& path,
                                                         std::string* error) {
    if (!fileio::exists(path)) return std::string();
    auto plain = openFile(path, keys().downloadedTables, error);
    if (!plain) return std::nullopt;
    return asText(*plain);
}

bool FileCipher::SaveEncryptedText(const std::filesystem::path& path, std::string_view text,
                                   std::string* error) {
    return fileio::writeBytes(path, seal(asBytes(text), keys().downloadedTables), error);
}

std::optional<Bytes> FileCipher::EncryptFileBytes(const std::filesystem::path& path,
                                                  std::string* error) {
    auto bytes = fileio::readBytes(path, error);
    if (!bytes) return std::nullopt;
    return seal(*bytes, keys().downloadedTables);
}

std::optional<Bytes> FileCipher::DecryptFileBytes(const std::filesystem::path& path,
                                                  std::string* error) {
    return openFile(path, keys().downloadedTables, error);
}

std::optional<Bytes> FileCipher::DecryptConfigBytes(std::span<const std::uint8_t> bytes,
                                                    std::string_view key) {
    return open(bytes, orDefault(key, keys().configFiles), nullptr);
}

bool FileCipher::EncryptConfigFile(const std::filesystem::path& path, std::string_view key,
                                   std::string* error) {
    return sealFile(path, orDefault(key, keys().configFiles), error);
}

Bytes FileCipher::BundleHeader(std::string_view md5Hex, std::string_view key) {
    Bytes block(kBundleHeaderSize);
    for (std::size_t i = 0; i < block.size() && !md5Hex.empty(); ++i)
        block[i] = std::uint8_t(md5Hex[i % md5Hex.size()]);
    std::reverse(block.begin(), block.end());
    Bytes sealed = seal(block, orDefault(key, keys().downloadedTables));
    sealed.resize(kBundleHeaderSize);
    return sealed;
}

bool FileCipher::EncryptBundleFile(std::string_view bundleName, const std::filesystem::path& path,
                                   std::string_view key) {
    std::string why;
    bool ok = false;
    if (bundleName.starts_with("data/")) {
        eng::log::info("单独混淆配置文件：", path.string());
        ok = EncryptConfigFile(path, key, &why);
    } else if (auto bytes = fileio::readBytes(path, &why)) {
        Bytes out = BundleHeader(digest::md5Hex(*bytes), key);
        out.insert(out.end(), bytes->begin(), bytes->end());
        ok = fileio::writeBytes(path, out, &why);
    }
    if (!ok) {
        eng::log::error("加密文件错误：", path.string());
        eng::log::error("异常信息：", why);
    }
    return ok;
}

void FileCipher::ClearLocalData() {
    auto& place = localData();
    if (place.clearFolders)
        for (const auto& folder : place.clearFolders()) {
            std::string why;
            if (!fileio::deleteInside(folder, &why)) eng::log::error("删除文件夹发生异常=", why);
        }
    if (place.disableSaving) place.disableSaving();
    eng::log::info("清空本地数据文件夹");
}

}  // namespace gf
