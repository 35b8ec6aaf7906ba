// DataManagerPool: the data managers of the running game, one per class. It creates the game's
// registered classes whose game name is the running game's, saves them all at focus loss, quit
// and release, and routes server data to them.
//
//   gf::DataManagerPool::RegisterModelType<LevelManager>({.GameName = "proj_tesk"});
//   gf::DataManagerPool::Instance().OnInit();            // creates and initialises them
//   LevelManager* levels = gf::DataManagerPool::Instance().GetModel<LevelManager>();
//   gf::DataManagerPool::Instance().SaveData();          // each manager's OnSave
//
// Saving can be switched off for the whole program (a login in progress, local data just
// cleared); the saved-data store obeys the same switch. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/kernel/datamgr/data_manager_base.h"

namespace gf {

// What a data-manager class declares about itself.
struct ModelRegister {
    std::string GameName;
    bool AutoSyn = true;  // the data belongs to the user: user folder, server sync
};

class DataManagerPool {
public:
    static DataManagerPool& Instance();

    // The game's data-manager classes, in declaration order. Registering a class again
    // replaces its declaration in place.
    template <class T>
    static void RegisterModelType(ModelRegister info) {
        AddModelType(typeid(T), std::move(info), [] { return std::make_shared<T>(); });
    }
    static void ClearModelTypes();

    void OnInit();
    void OnRelease();
    void SaveData();

    // Null (with a warning) when the class has no manager.
    template <class T>
    T* GetModel() {
        return static_cast<T*>(GetModel(&typeid(T)));
    }
    DataManagerBase* GetModel(const std::type_info* type);

    // Stores a manager made elsewhere; a class held already keeps its manager (error logged).
    template <class T>
    std::shared_ptr<T> AddModel(std::shared_ptr<T> model, bool init) {
        AddModel(typeid(T), model, init);
        return model;
    }

    static void SetSaveDisabled(bool disabled);
    static bool IsSaveDisabled();

    // Uploads the managers of these keys without rewriting their files.
    void UploadModels(const std::vector<std::string>& keys);
    // Data of one key from the server: applied, then written locally.
    void OnServerData(const std::string& key, const std::string& json);
    void SynServerTime(std::int64_t serverTime);

    // Creates the registered classes at OnInit; off for a fast start.
    bool autoRegister = true;

    // The managers, in the order they were stored.
    std::vector<std::shared_ptr<DataManagerBase>> Models() const;
    // Forgets every manager and the switch, as at a fresh start of the program.
    void Reset();

private:
    struct ModelType {
        std::type_index type;
        ModelRegister info;
        std::function<std::shared_ptr<DataManagerBase>()> make;
    };
    struct Entry {
        std::type_index type;
        std::shared_ptr<DataManagerBase> model;
    };
    static std::vector<ModelType>& ModelTypes();
    static void AddModelType(const std::type_info& type, ModelRegister info,
                             std::function<std::shared_ptr<DataManagerBase>()> make);
    void AddModel(const std::type_info& type, std::shared_ptr<DataManagerBase> model, bool init);
    void RegisterModels();
    void Store(std::type_index type, std::shared_ptr<DataManagerBase> model);
    Entry* Find(std::type_index type);

    std::vector<Entry> models_;
    static inline bool saveDisabled_ = false;
};

}  // namespace gf
