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
    if (DataSync::HasLoginProcedure() && !DataSync::IsLogining() && digest == lastSavedHash) {
        CLog::Log("[" + key + "]数据没有发生变化，不存储");
        return true;
    }
    const bool server = DataSync::IsUseServer() && userData;
    bool safe = true;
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
    return FileCipher::ReadDataFile(DataKey(), userData);
}

void DataManagerBase::UpdataData(bool fromServer) {
    if (fromServer && DataSync::IsUseServer() && userData) {
        DataSync::RequestServerData({DataKey()});
        return;
    }
    UpdateDataCallBack(ReadLocalData());
}

}  // namespace gf
