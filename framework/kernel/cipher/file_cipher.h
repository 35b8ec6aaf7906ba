// FileCipher: the program's private files and downloaded tables, enciphered with XXTEA.
//
// Three keys, chosen by the kind of data (build settings; see keys()):
//   local game data    data-manager save files, game-data files and their version files
//   downloaded tables  domain/keyword/product tables, files enciphered in place, bundle bytes
//                      loaded from memory, default key of the bundle header
//   configuration      default key of enciphered "data/" configuration files and bundles
//
//   gf::FileCipher::SaveGameDataFile(path, json);          // false + logged line on failure
//   std::string json = gf::FileCipher::ReadGameDataFile(path);   // "" when missing/unreadable
//   auto plain = gf::FileCipher::DecryptConfigBytes(bytes, "");  // nullopt: not valid
//   gf::FileCipher::EncryptBundleFile("ui/main", path, "");      // 512-byte header in front
//
// Operations that log a failure themselves answer false or the empty text; the others hand the
// failure to the caller (nullopt / false with the reason in `error`). Main thread only; the
// operations keep no state beyond the local-data place set at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/cipher/xxtea.h"

namespace gf {

class FileCipher {
public:
    struct Keys {
        std::string localGameData;
        std::string downloadedTables;
        std::string configFiles;
    };
    static const Keys& keys();

    // An enciphered bundle is this many header bytes followed by the unchanged bundle.
    static constexpr std::size_t kBundleHeaderSize = 512;

    // Where the data managers keep their files, and how saving is switched off; start-up sets
    // it once the game's folders are known.
    struct LocalData {
        // The folder of a data key's save file (user data or shared data), ending in "/".
        std::function<std::filesystem::path(bool userData)> dataFolder;
        // The folders ClearLocalData empties.
        std::function<std::vector<std::filesystem::path>()> clearFolders;
        std::function<void()> disableSaving;
    };
    static void SetLocalData(LocalData place);

    static std::optional<std::string> DecryptToString(std::span<const std::uint8_t> bytes);

    static bool WriteDataFile(std::string_view dataKey, std::string_view text, bool userData);
    // The text of a data key's save file; "" when missing or damaged.
    static std::string ReadDataFile(std::string_view dataKey, bool userData);

    // What a read of a save file found. A damaged one (a folder in its place, empty, unreadable,
    // not valid cipher text) is moved aside as "<file>.corrupt-<stamp>" with one error line
    // naming it and the reason, so the next save writes a new file and nothing is lost.
    struct DataFile {
        enum class State { Missing, Read, Damaged };
        State state = State::Missing;
        std::string text;
    };
    static DataFile ReadDataFileChecked(std::string_view dataKey, bool userData);
    // The same keeping aside, for a file whose text deciphered but does not hold its record.
    static void KeepDataFileAside(std::string_view dataKey, bool userData, const std::string& why);

    static bool SaveGameDataFile(const std::filesystem::path& path, std::string_view text);
    static std::string ReadGameDataFile(const std::filesystem::path& path);

    static bool EncryptFileInPlace(const std::filesystem::path& path, std::string* error = nullptr);
    // The empty text for a missing file; nullopt when the file cannot be read or deciphered.
    static std::optional<std::string> ReadEncryptedText(const std::filesystem::path& path,
                                                        std::string* error = nullptr);
    static bool SaveEncryptedText(const std::filesystem::path& path, std::string_view text,
                                  std::string* error = nullptr);
    static std::optional<Bytes> EncryptFileBytes(const std::filesystem::path& path,
                                                 std::string* error = nullptr);
    static std::optional<Bytes> DecryptFileBytes(const std::filesystem::path& path,
                                                 std::string* error = nullptr);

    // `key` empty: the configuration key.
    static std::optional<Bytes> DecryptConfigBytes(std::span<const std::uint8_t> bytes,
                                                   std::string_view key);
    static bool EncryptConfigFile(const std::filesystem::path& path, std::string_view key,
                                  std::string* error = nullptr);
    // Content build: "data/..." bundles are enciphered whole with EncryptConfigFile; any other
    // gets the 512-byte header (key empty: the downloaded-tables key). Failures are logged.
    static bool EncryptBundleFile(std::string_view bundleName, const std::filesystem::path& path,
                                  std::string_view key);
    // The 512 header bytes for a bundle whose bytes have this MD5 (32 lowercase hex digits).
    static Bytes BundleHeader(std::string_view md5Hex, std::string_view key);

    // After a logout or a changed user: empties the local data folders, stops all saving.
    static void ClearLocalData();
};

}  // namespace gf
