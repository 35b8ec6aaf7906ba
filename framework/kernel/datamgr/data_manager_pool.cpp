/*
 * Keeps a static table of registered manager classes and a list of live managers, both searched by
 * type_index. OnInit makes the running game's managers from the table; saving, release, uploads
 * and server data then loop over the live ones. Those loops use the copy returned by Models(),
 * whose shared pointers keep a manager alive even if a callback changes the list. The save switch
 * is static, and OnInit, OnRelease and Reset all turn saving back on.
 */
#include "framework/kernel/datamgr/data_manager_pool.h"

#include <algorithm>
#include <exception>

#include "framework/data/clog.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

DataManagerPool& DataManagerPool::Instance() {
    static DataManagerPool pool;
    return pool;
}

std::vector<DataManagerPool::ModelType>& DataManagerPool::ModelTypes() {
    // A function-local static is built on first use, so classes can register from static
    // initialisers in other source files whatever order those run in.
    static std::vector<ModelType> types;
    return types;
}

void DataManagerPool::AddModelType(const std::type_info& type, ModelRegister info,
                                   std::function<std::shared_ptr<DataManagerBase>()> make) {
    auto& types = ModelTypes();
    auto it = std::find_if(types.begin(), types.end(),
                           [&](const ModelType& t) { return t.type == std::type_index(type); });
    if (it != types.end())
        *it = ModelType{type, std::move(info), std::move(make)};
    else
        types.push_back(ModelType{type, std::move(info), std::move(make)});
}

void DataManagerPool::ClearModelTypes() {
    ModelTypes().clear();
}

void DataManagerPool::OnInit() {
    saveDisabled_ = false;
    // Managers still held are dropped without OnSave or OnRelease, so call OnRelease first when
    // their data matters.
    models_.clear();
    if (autoRegister) RegisterModels();
    CLog::Log("初始化DataManagerPool完成");
}

void DataManagerPool::RegisterModels() {
    // The loop walks the table itself, so a manager's OnInit must not register new classes or
    // clear the table.
    for (const auto& t : ModelTypes()) {
        if (t.info.GameName != AppSetting::MineGameName()) continue;
        auto model = t.make();
        // Set before OnInit, because a manager that reads its file there passes userData on to
        // FileCipher.
        model->userData = t.info.AutoSyn;
        model->OnInit();
        // Stored after OnInit, so GetModel does not find this class while its own OnInit runs.
        // AddModel stores first and initialises second.
        Store(t.type, std::move(model));
    }
}

// Replaces the manager of a type already held, else appends, so models_ has at most one entry per
// type.
void DataManagerPool::Store(std::type_index type, std::shared_ptr<DataManagerBase> model) {
    if (Entry* e = Find(type))
        e->model = std::move(model);
    else
        models_.push_back(Entry{type, std::move(model)});
}

// The pointer leads into models_ and is invalid once the vector grows or is cleared, so use it at
// once and do not keep it.
DataManagerPool::Entry* DataManagerPool::Find(std::type_index type) {
    auto it = std::find_if(models_.begin(), models_.end(),
                           [&](const Entry& e) { return e.type == type; });
    return it == models_.end() ? nullptr : &*it;
}

void DataManagerPool::AddModel(const std::type_info& type, std::shared_ptr<DataManagerBase> model,
                               bool init) {
    if (!model) return;
    if (Find(type)) {
        CLog::Error("已添加过数据管理器:" + model->ToString());
        return;
    }
    // A class that was never registered keeps the userData value it came with.
    for (const auto& t : ModelTypes())
        if (t.type == std::type_index(type)) model->userData = t.info.AutoSyn;
    Store(type, model);
    if (init) model->OnInit();
}

DataManagerBase* DataManagerPool::GetModel(const std::type_info* type) {
    if (!type) {
        CLog::Error("类型为null");
        return nullptr;
    }
    if (Entry* e = Find(*type)) return e->model.get();
    CLog::Warning("未找到[" + DemangledName(*type) + "]数据管理器");
    return nullptr;
}

void DataManagerPool::SaveData() {
    if (saveDisabled_) {
        CLog::Warning("数据存储功能被禁用了");
        return;
    }
    for (const auto& model : Models()) {
        // An exception from one manager is logged and the loop goes on, so the managers after it
        // are still saved.
        try {
            model->OnSave();
        } catch (const std::exception& e) {
            CLog::Error("保存数据[" + model->DataKey() + "]时发生异常=" + e.what());
        }
    }
}

void DataManagerPool::OnRelease() {
    // Saving stays off until the managers are gone: data cleared by a logout is not written
    // back by the shutdown that follows it.
    SaveData();
    for (const auto& model : Models()) model->OnRelease();
    models_.clear();
    saveDisabled_ = false;
}

void DataManagerPool::SetSaveDisabled(bool disabled) {
    CLog::Warning(disabled ? "禁用数据全局存储" : "激活数据全局存储");
    saveDisabled_ = disabled;
}

bool DataManagerPool::IsSaveDisabled() {
    return saveDisabled_;
}

void DataManagerPool::UploadModels(const std::vector<std::string>& keys) {
    for (const auto& key : keys)
        for (const auto& model : Models()) {
            if (model->DataKey() != key) continue;
            CLog::Log("Login:账号数据同步 ------需要上传数据[" + key + "]");
            // With saveLocal off, SaveLocalData skips both the unchanged check and the file write,
            // so text that was already saved still reaches the upload. The save switch is not
            // consulted here.
            model->saveLocal = false;
            model->OnSave();
            model->saveLocal = true;
        }
}

void DataManagerPool::OnServerData(const std::string& key, const std::string& json) {
    CLog::Log("接收到服务器回传数据Key[" + key + "] Info[" + json + "]");
    for (const auto& model : Models()) {
        if (model->DataKey() != key) continue;
        model->loadState = FileCipher::DataFile::State::Read;
        model->loaded = true;
        model->UpdateDataCallBack(json);
        // WriteLocal is used instead of SaveLocalData so that the server's own data is not
        // uploaded back to it. The digest is updated after a successful write, which lets the next
        // save of the same text end early.
        if (model->WriteLocal(json)) model->lastSavedHash = digest::md5Hex(json);
    }
}

void DataManagerPool::SynServerTime(std::int64_t serverTime) {
    for (const auto& model : Models()) model->SynServerTime(serverTime);
}

std::vector<std::shared_ptr<DataManagerBase>> DataManagerPool::Models() const {
    std::vector<std::shared_ptr<DataManagerBase>> out;
    out.reserve(models_.size());
    for (const auto& e : models_) out.push_back(e.model);
    return out;
}

// The table of registered classes is kept; ClearModelTypes empties that.
void DataManagerPool::Reset() {
    models_.clear();
    saveDisabled_ = false;
    autoRegister = true;
}

}  // namespace gf
