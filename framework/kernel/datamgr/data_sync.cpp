/*
 * Forwards the data managers' questions and orders to one shared set of hooks. Calling an empty
 * std::function throws, so each forwarding method tests its hook first and otherwise answers with
 * a default or does nothing.
 */
#include "framework/kernel/datamgr/data_sync.h"

namespace gf {

namespace {

DataSyncHooks& Hooks() {
    static DataSyncHooks hooks;
    return hooks;
}

}  // namespace

void DataSync::SetHooks(DataSyncHooks hooks) {
    Hooks() = std::move(hooks);
}

// Passing an empty function turns the matching server call into one that does nothing.
void DataSync::SetServerHooks(decltype(DataSyncHooks::addGameVer) addGameVer,
                              decltype(DataSyncHooks::upload) upload,
                              decltype(DataSyncHooks::requestServerData) requestServerData) {
    Hooks().addGameVer = std::move(addGameVer);
    Hooks().upload = std::move(upload);
    Hooks().requestServerData = std::move(requestServerData);
}

DataSyncHooks DataSync::CurrentHooks() {
    // This is a copy: a change to it has no effect until it is given to SetHooks.
    return Hooks();
}

bool DataSync::HasLoginProcedure() {
    return Hooks().hasLoginProcedure && Hooks().hasLoginProcedure();
}

bool DataSync::IsLogining() {
    return Hooks().isLogining && Hooks().isLogining();
}

AccountType DataSync::Account() {
    // None is not one of the types WriteLocal turns away, so local files are still written without
    // an account hook.
    return Hooks().accountType ? Hooks().accountType() : AccountType::None;
}

bool DataSync::IsUseServer() {
    return Hooks().isUseServer && Hooks().isUseServer();
}

void DataSync::AddGameVer(const std::string& dataKey) {
    if (Hooks().addGameVer) Hooks().addGameVer(dataKey);
}

void DataSync::Upload(const std::string& dataKey, const std::string& json) {
    if (Hooks().upload) Hooks().upload(dataKey, json);
}

void DataSync::RequestServerData(const std::vector<std::string>& dataKeys) {
    if (Hooks().requestServerData) Hooks().requestServerData(dataKeys);
}

}  // namespace gf
