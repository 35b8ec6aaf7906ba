/*
 * Moves one manager's text between its local file, the server hooks and UpdateDataCallBack.
 * UpdataData reads the file through ReadLocalData and hands the text on, while SaveLocalData
 * writes and uploads it. Both directions share lastSavedHash, the MD5 of the text last read or
 * accepted by a save, which lets an unchanged save end early.
 */
#include "framework/kernel/datamgr/data_manager_base.h"

#include "framework/data/clog.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/kernel/core/type_name.h"
#include "framework/kernel/datamgr/data_sync.h"

namespace gf {

std::string DataManagerBase::DataKey() const {
    return std::string(ShortTypeName(TypeNameOf(*this)));
}

std::string DataManagerBase::ToString() const {
    return TypeNameOf(*this);
}

bool DataManagerBase::SaveLocalData(const std::string& json) {
    const std::string key = DataKey();
    const std::string digest = digest::md5Hex(json);
    // An upload-only save (saveLocal off) always goes through: the server asked for the data.
    if (saveLocal && !DataSync::IsLogining() && digest == lastSavedHash) {
        CLog::Log("[" + key + "]数据没有发生变化，不存储");
        return true;
    }
    const bool server = DataSync::IsUseServer() && userData;
    bool safe = true;
    // With saveLocal off, safe stays true and lastSavedHash is left alone, so only the upload can
    // happen.
    if (saveLocal) {
        safe = WriteLocal(json);
        if (safe && server) DataSync::AddGameVer(key);
        // Remembered only once the text is on disk, so a failed write is tried again.
        if (safe) lastSavedHash = digest;
    }
    if (server) DataSync::Upload(key, json);
    return safe;
}

bool DataManagerBase::WriteLocal(const std::string& json) {
    AccountType type = DataSync::Account();
    if (type == AccountType::TryGame || type == AccountType::OnlyLogin) return true;
    return FileCipher::WriteDataFile(DataKey(), json, userData);
}

std::string DataManagerBase::ReadLocalData() {
    auto file = FileCipher::ReadDataFileChecked(DataKey(), userData);
    std::string why;
    if (file.state == FileCipher::DataFile::State::Read && !ReadsAsRecord(file.text, &why)) {
        FileCipher::KeepDataFileAside(DataKey(), userData, why);
        // Replacing the whole result also drops the refused text, so the caller gets "" and no
        // digest is remembered.
        file = {FileCipher::DataFile::State::Damaged, {}};
    }
    loadState = file.state;
    // The file holds this text: saving it unchanged needs no write.
    lastSavedHash =
        file.state == FileCipher::DataFile::State::Read ? digest::md5Hex(file.text) : "";
    return std::move(file.text);
}

void DataManagerBase::UpdataData(bool fromServer) {
    // UpdateDataCallBack is not called on this path: the answer arrives later through
    // DataManagerPool::OnServerData, which also sets loaded.
    if (fromServer && DataSync::IsUseServer() && userData) {
        DataSync::RequestServerData({DataKey()});
        return;
    }
    std::string text = ReadLocalData();
    // Set even for an empty text; loadState is what tells a missing file from a read one.
    loaded = true;
    UpdateDataCallBack(text);
}

}  // namespace gf
