// FileManager: the file and folder operations every layer uses, plain and enciphered.
//
//   auto& files = gf::FileManager::Instance();
//   files.SaveFile("LocalFile/a/b.txt", text, true);      // folders made; false on failure
//   std::string text = files.ReadFileText(path, true);    // "" when missing
//
// Saves go through a temporary file and a rename: a failure leaves the old file whole, shows
// the save-error notice at most once every 3 seconds and answers false. The enciphered
// operations forward to FileCipher. Main thread only (the toast throttle is its one state).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/cipher/xxtea.h"

namespace gf {

class FileManager {
public:
    static FileManager& Instance();
    static constexpr const char* SAVE_PATH = "savePath.txt";

    // Shows the player the save-error message (start-up sets it: the localised text of
    // "GF.SaveDataError" as a toast).
    void SetSaveErrorToast(std::function<void()> toast);

    bool IsFileExists(const std::string& path) const;
    bool IsDirectoryExists(const std::string& path) const;
    std::optional<Bytes> ReadFileBytes(const std::string& path) const;
    std::optional<Bytes> ReadBytes(const std::string& path) const { return ReadFileBytes(path); }
    // Text is UTF-8 whatever `utf8` says (the platform's default encoding is UTF-8).
    std::string ReadFileText(const std::string& path, bool utf8 = true) const;
    std::optional<std::vector<std::string>> ReadAllLines(const std::string& path) const;
    std::uintmax_t GetFileSize(const std::string& path) const;

    bool SaveFile(const std::string& path, std::string_view text, bool utf8 = true);
    bool SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    // Text encodings a caller may ask for; the byte-order mark is written where the platform's
    // encoders write one.
    enum class TextEncoding { UTF8, UTF8WithBOM, UTF16LE };
    // Clears a file standing where the folder should be, then writes the text so encoded.
    bool SaveFileByCode(const std::string& path, std::string_view text, TextEncoding encoding);
    bool SaveAllLines(const std::string& path, const std::vector<std::string>& lines);
    bool SaveLine(const std::string& path, std::string_view line);

    // Makes sure the folder of `path` exists; with clearBlocking a file standing where the
    // folder should be is deleted first. A bare file name has no folder to make.
    bool CheckFileSavePath(const std::string& path, bool clearBlocking);
    bool CheckDirection(const std::string& path);

    bool MoveFile(const std::string& from, const std::string& to);
    bool CopyFile(const std::string& from, const std::string& to);
    void DelFile(const std::string& path);
    void DeleteFile(const std::string& path) { DelFile(path); }
    void DelFolder(const std::string& path);
    void DelDir(const std::string& path) { DelFolder(path); }
    // Empties an existing folder (the folder stays); failures are logged.
    void DeletDir(const std::string& path);
    bool RemoveEmptyDirectory(const std::string& path);
    bool MoveFolder(const std::string& from, const std::string& to);

    // Listings give full paths with "/" separators. `ext` is compared with the point (".txt").
    std::vector<std::string> GetSubFiles(const std::string& path, std::string_view ext) const;
    std::vector<std::string> GetSubFilesExcept(const std::string& path, std::string_view ext) const;
    std::optional<std::vector<std::string>> GetSubFolders(const std::string& path) const;
    std::optional<std::vector<std::string>> GetAllFiles(const std::string& path,
                                                        std::string_view ext) const;
    std::optional<std::vector<std::string>> GetAllFilesExcept(const std::string& path,
                                                              std::string_view ext) const;
    // The caller's list is lowered in place.
    std::vector<std::string> GetAllFilesExceptList(const std::string& path,
                                                   std::vector<std::string>& exts) const;
    std::vector<std::string> GetAllFilesIncludeList(const std::string& path,
                                                    std::vector<std::string>& exts) const;

    // Enciphered files, through FileCipher.
    std::string ReadFilByEncrypt(const std::string& path) const;
    bool SaveFileByEncrypt(const std::string& path, std::string_view text, bool flag = false);
    bool EncryptFile(const std::string& path);
    std::string DecryptString(std::span<const std::uint8_t> bytes) const;
    bool SaveGameData(const std::string& path, std::string_view text);
    std::string ReadGameData(const std::string& path) const;
    bool EncryptAssetBundle(std::string_view bundleName, const std::string& path,
                            std::string_view key);

    // Mini-game mode keeps its data in the host platform's key/value store, reached through
    // the alternative SDK, which installs it here. Without a store nothing is kept.
    struct MiniGameStore {
        std::function<void(const std::string& key, const std::string& value)> save;
        std::function<std::string(const std::string& key, const std::string& fallback)> read;
    };
    void SetMiniGameStore(MiniGameStore store);
    void SaveWebGLFile(const std::string& key, const std::string& value);
    // "" when the key holds nothing.
    std::string ReadWebGLFile(const std::string& key);

private:
    FileManager();
    void saveFailed(const std::filesystem::path& path, const std::string& why);

    double nextSaveErrorToastTime_ = 0;
    std::function<void()> toast_;
    MiniGameStore miniGameStore_;
};

// MD5 digests as 32 lowercase hexadecimal digits.
class MD5Utils {
public:
    // "" (and the logged error) on failure.
    static std::string MD5(std::string_view text);
    static std::string MD5ByteFile(std::span<const std::uint8_t> bytes);
    // nullopt when the file cannot be read.
    static std::optional<std::string> MD5File(const std::string& path, std::uintmax_t& size);
};

// The block cipher itself, for callers that choose their key.
class XXTEAHelper {
public:
    static Bytes Encrypt(std::span<const std::uint8_t> data, std::string_view key);
    static Bytes Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key);
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data, std::string_view key);
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data,
                                        std::span<const std::uint8_t> key);
    // The block cipher on words, in place (fewer than two words stay as they are); key words
    // beyond the fourth are unused, missing ones are zero.
    static void Encrypt(std::span<std::uint32_t> data, std::span<const std::uint32_t> key);
    static void Decrypt(std::span<std::uint32_t> data, std::span<const std::uint32_t> key);
};

}  // namespace gf
