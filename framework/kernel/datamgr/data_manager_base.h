// DataManagerBase: one area of the game's progress (levels, boxes, guides, ...), kept in its
// own enciphered file "<DataKey>.txt" under the user's folder (or the game's shared folder) and,
// when the account uses the server, uploaded there.
//
//   class LevelManager : public gf::DataManagerBase {
//       void OnInit() override { UpdataData(false); }             // reads the local file
//       void UpdateDataCallBack(const std::string& json) override { data = Parse(json); }
//       void OnSave() override { SaveLocalData(Serialise(data)); }
//       void OnRelease() override {}
//   };
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/kernel/cipher/file_cipher.h"

namespace gf {

class DataManagerBase {
public:
    virtual ~DataManagerBase() = default;

    // The class's simple name.
    virtual std::string DataKey() const;
    virtual void OnInit() = 0;
    virtual void OnSave() = 0;
    virtual void OnRelease() = 0;
    // Saves the manager's text: skipped when no login runs and the text is the one the file
    // holds (saved last, or read at the start), so an unchanged manager costs no write; else
    // written to the local file and uploaded when the server is used. True when the text is
    // safe (written, unchanged, or nothing was due); a failed write leaves the remembered
    // digest alone, so the next save tries again.
    virtual bool SaveLocalData(const std::string& json);
    // The local file's text; "" when it is missing or damaged. A damaged file (see
    // FileCipher::ReadDataFileChecked, or a text ReadsAsRecord refuses) is kept aside with one
    // error line and reads as missing, so the manager starts from its defaults.
    virtual std::string ReadLocalData();
    // Whether a deciphered text holds the manager's record (why not, when it does not).
    virtual bool ReadsAsRecord(const std::string& text, std::string* why) const {
        (void)text;
        (void)why;
        return true;
    }
    // From the server when asked and the server is used; else applies the local file.
    virtual void UpdataData(bool fromServer);
    virtual void UpdateDataCallBack(const std::string& json) { (void)json; }
    virtual void SynServerTime(std::int64_t serverTime) { (void)serverTime; }

    // Writes the local file unless the account type keeps no local data (TryGame, OnlyLogin).
    // True when written or when no write is due.
    bool WriteLocal(const std::string& json);

    // The text form in log lines.
    std::string ToString() const;

    bool saveLocal = true;
    bool userData = true;
    std::string lastSavedHash;
    // What the last read of the local file found (a record from the server counts as read).
    FileCipher::DataFile::State loadState = FileCipher::DataFile::State::Missing;
    // A record was handed to UpdateDataCallBack since the manager was made.
    bool loaded = false;
};

}  // namespace gf
