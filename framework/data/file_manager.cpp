#include "framework/data/file_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/data/encoding/utf16.h"
#include "framework/data/string_tools.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string extensionOf(const fs::path& file) {
    return file.extension().string();
}

std::string listed(const fs::path& file) {
    return StringTools::ChangePathFormat(file.string());
}

// The folder's own files first, then each subfolder's results in turn.
template <class Keep>
void collect(const fs::path& folder, bool recursive, Keep&& keep, std::vector<std::string>& out) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            folders.push_back(it->path());
        else if (keep(it->path()))
            out.push_back(listed(it->path()));
    }
    if (recursive)
        for (const auto& sub : folders) collect(sub, true, keep, out);
}

}  // namespace

FileManager& FileManager::Instance() {
    static FileManager instance;
    return instance;
}

FileManager::FileManager() {
    fileio::setWriteFailureNotice(
        [this](const fs::path& path, const std::string& why) { saveFailed(path, why); });
}

void FileManager::SetSaveErrorToast(std::function<void()> toast) {
    toast_ = std::move(toast);
}

void FileManager::saveFailed(const fs::path& path, const std::string& why) {
    CLog::Error("保存文件失败：" + path.string() + " " + why);
    double now = eng::Player::hasCurrent() ? eng::time().realtimeSinceStartup : 0;
    if (now <= nextSaveErrorToastTime_ && nextSaveErrorToastTime_ > 0) return;
    nextSaveErrorToastTime_ = now + 3;
    if (toast_) toast_();
}

bool FileManager::IsFileExists(const std::string& path) const {
    return fileio::exists(path);
}

bool FileManager::IsDirectoryExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<Bytes> FileManager::ReadFileBytes(const std::string& path) const {
    if (!IsFileExists(path)) return std::nullopt;
    return fileio::readBytes(path);
}

std::string FileManager::ReadFileText(const std::string& path, bool) const {
    auto bytes = ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::optional<std::vector<std::string>> FileManager::ReadAllLines(const std::string& path) const {
    if (!IsFileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::uintmax_t FileManager::GetFileSize(const std::string& path) const {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

bool FileManager::CheckFileSavePath(const std::string& path, bool clearBlocking) {
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos) cut = path.find_last_of('\\');
    // A bare file name lives in the current folder: there is no folder to make (making one of
    // the file's own name would block the write).
    if (cut == std::string::npos || cut == 0) return true;
    fs::path folder = path.substr(0, cut);
    std::error_code ec;
    if (clearBlocking && fs::is_regular_file(folder, ec)) fs::remove(folder, ec);
    return CheckDirection(folder.string());
}

bool FileManager::CheckDirection(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    return !ec;
}

bool FileManager::SaveFile(const std::string& path, std::string_view text, bool) {
    CheckFileSavePath(path, false);
    return fileio::writeText(path, text);
}

bool FileManager::SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    CheckFileSavePath(path, false);
    return fileio::writeBytes(path, bytes);
}

bool FileManager::SaveFileByCode(const std::string& path, std::string_view text,
                                 TextEncoding encoding) {
    CheckFileSavePath(path, true);
    if (encoding == TextEncoding::UTF8) return fileio::writeText(path, text);
    if (encoding == TextEncoding::UTF8WithBOM)
        return fileio::writeText(path, "\xEF\xBB\xBF" + std::string(text));
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : toUtf16(text)) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return fileio::writeText(path, bytes);
}

bool FileManager::SaveAllLines(const std::string& path, const std::vector<std::string>& lines) {
    CheckFileSavePath(path, true);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return fileio::writeText(path, text);
}

bool FileManager::SaveLine(const std::string& path, std::string_view line) {
    CheckFileSavePath(path, true);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    return bool(out.flush());
}

bool FileManager::MoveFile(const std::string& from, const std::string& to) {
    if (!IsFileExists(from)) return false;
    std::error_code ec;
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    return !ec;
}

bool FileManager::CopyFile(const std::string& from, const std::string& to) {
    if (!IsFileExists(from)) return false;
    CheckFileSavePath(to, true);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

void FileManager::DelFile(const std::string& path) {
    std::error_code ec;
    if (IsFileExists(path)) fs::remove(path, ec);
}

void FileManager::DelFolder(const std::string& path) {
    std::error_code ec;
    if (IsDirectoryExists(path)) fs::remove_all(path, ec);
}

void FileManager::DeletDir(const std::string& path) {
    std::string why;
    if (!fileio::deleteInside(path, &why)) CLog::Log("删除文件夹发生异常=" + why);
}

bool FileManager::RemoveEmptyDirectory(const std::string& path) {
    if (path.empty()) {
        CLog::Error("Directory name is invalid.");
        return false;
    }
    if (!IsDirectoryExists(path)) return false;
    std::error_code ec;
    bool allRemoved = true, hasFiles = false;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            subfolders.push_back(it->path());
        else
            hasFiles = true;
    }
    if (ec) return false;
    for (const auto& sub : subfolders)
        allRemoved = RemoveEmptyDirectory(sub.string()) && allRemoved;
    if (!allRemoved || hasFiles) return false;
    return fs::remove(path, ec) && !ec;
}

bool FileManager::MoveFolder(const std::string& from, const std::string& to) {
    if (!IsDirectoryExists(from)) return false;
    std::error_code ec;
    CheckDirection(to);
    fs::remove(to, ec);
    if (ec) return false;
    fs::rename(from, to, ec);
    return !ec;
}

std::vector<std::string> FileManager::GetSubFiles(const std::string& path,
                                                  std::string_view ext) const {
    std::vector<std::string> out;
    collect(
        path, false, [&](const fs::path& f) { return extensionOf(f) == ext; }, out);
    return out;
}

std::vector<std::string> FileManager::GetSubFilesExcept(const std::string& path,
                                                        std::string_view ext) const {
    std::vector<std::string> out;
    collect(
        path, false, [&](const fs::path& f) { return extensionOf(f) != ext; }, out);
    return out;
}

std::optional<std::vector<std::string>> FileManager::GetSubFolders(const std::string& path) const {
    if (!IsDirectoryExists(path)) return std::nullopt;
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(listed(it->path()));
    return out;
}

std::optional<std::vector<std::string>> FileManager::GetAllFiles(const std::string& path,
                                                                 std::string_view ext) const {
    if (!IsDirectoryExists(path)) return std::nullopt;
    std::vector<std::string> out;
    // Callers name an extension with or without its dot ("TXT" finds x.txt).
    std::string wanted = lower(std::string(ext));
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');
    collect(
        path, true,
        [&](const fs::path& f) { return wanted.empty() || lower(extensionOf(f)) == wanted; }, out);
    return out;
}

std::optional<std::vector<std::string>> FileManager::GetAllFilesExcept(const std::string& path,
                                                                       std::string_view ext) const {
    if (!IsDirectoryExists(path)) return std::nullopt;
    std::vector<std::string> out;
    collect(
        path, true, [&](const fs::path& f) { return extensionOf(f) != ext; }, out);
    return out;
}

namespace {

// Files below path whose extension (any case) is among exts, or not among them; exts comes
// back lower-cased, as callers of both lists have always seen it.
std::vector<std::string> filesByExtension(const std::string& path, std::vector<std::string>& exts,
                                          bool among) {
    for (auto& e : exts) e = lower(e);
    std::vector<std::string> out;
    collect(
        path, true,
        [&](const fs::path& f) {
            bool listed = std::find(exts.begin(), exts.end(), lower(extensionOf(f))) != exts.end();
            return listed == among;
        },
        out);
    return out;
}

}  // namespace

std::vector<std::string> FileManager::GetAllFilesExceptList(const std::string& path,
                                                            std::vector<std::string>& exts) const {
    return filesByExtension(path, exts, false);
}

std::vector<std::string> FileManager::GetAllFilesIncludeList(const std::string& path,
                                                             std::vector<std::string>& exts) const {
    return filesByExtension(path, exts, true);
}

std::string FileManager::ReadFilByEncrypt(const std::string& path) const {
    return FileCipher::ReadEncryptedText(path).value_or(std::string());
}

bool FileManager::SaveFileByEncrypt(const std::string& path, std::string_view text, bool) {
    return FileCipher::SaveEncryptedText(path, text);
}

bool FileManager::EncryptFile(const std::string& path) {
    return FileCipher::EncryptFileInPlace(path);
}

std::string FileManager::DecryptString(std::span<const std::uint8_t> bytes) const {
    return FileCipher::DecryptToString(bytes).value_or(std::string());
}

bool FileManager::SaveGameData(const std::string& path, std::string_view text) {
    return FileCipher::SaveGameDataFile(path, text);
}

std::string FileManager::ReadGameData(const std::string& path) const {
    return FileCipher::ReadGameDataFile(path);
}

bool FileManager::EncryptAssetBundle(std::string_view bundleName, const std::string& path,
                                     std::string_view key) {
    return FileCipher::EncryptBundleFile(bundleName, path, key);
}

void FileManager::SetMiniGameStore(MiniGameStore store) {
    miniGameStore_ = std::move(store);
}

void FileManager::SaveWebGLFile(const std::string& key, const std::string& value) {
    CLog::Log("调用小游戏存储数据：key[" + key + "] value[" + value + "]");
    if (miniGameStore_.save) miniGameStore_.save(key, value);
}

std::string FileManager::ReadWebGLFile(const std::string& key) {
    std::string value = miniGameStore_.read ? miniGameStore_.read(key, "") : std::string();
    CLog::Log("调用小游戏读取数据：key[" + key + "] value[" + value + "]");
    return value;
}

std::string MD5Utils::MD5(std::string_view text) {
    return digest::md5Hex(text);
}

std::string MD5Utils::MD5ByteFile(std::span<const std::uint8_t> bytes) {
    return digest::md5Hex(bytes);
}

std::optional<std::string> MD5Utils::MD5File(const std::string& path, std::uintmax_t& size) {
    std::string why;
    auto d = digest::md5File(path, &why);
    if (!d) {
        CLog::Error(fmt::format("MD5计算发生异常[{0}] [{1}]", path, why));
        return std::nullopt;
    }
    size = d->size;
    return d->md5;
}

Bytes XXTEAHelper::Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
    return xxtea::encrypt(data, xxtea::keyFromText(key));
}

Bytes XXTEAHelper::Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key) {
    return xxtea::encrypt(data, xxtea::keyFromBytes(key));
}

std::optional<Bytes> XXTEAHelper::Decrypt(std::span<const std::uint8_t> data,
                                          std::string_view key) {
    return xxtea::decrypt(data, xxtea::keyFromText(key));
}

std::optional<Bytes> XXTEAHelper::Decrypt(std::span<const std::uint8_t> data,
                                          std::span<const std::uint8_t> key) {
    return xxtea::decrypt(data, xxtea::keyFromBytes(key));
}

namespace {

xxtea::Key keyWords(std::span<const std::uint32_t> key) {
    xxtea::Key words{};
    for (std::size_t i = 0; i < words.size() && i < key.size(); ++i) words[i] = key[i];
    return words;
}

}  // namespace

void XXTEAHelper::Encrypt(std::span<std::uint32_t> data, std::span<const std::uint32_t> key) {
    xxtea::encryptBlock(data, keyWords(key));
}

void XXTEAHelper::Decrypt(std::span<std::uint32_t> data, std::span<const std::uint32_t> key) {
    xxtea::decryptBlock(data, keyWords(key));
}

}  // namespace gf
