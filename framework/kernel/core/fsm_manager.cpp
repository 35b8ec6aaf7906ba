/*
 * Keeps each machine in two containers, a map for lookup by key and a list for creation-order
 * ticking, which Add and Destroy change together.
 */
#include "framework/kernel/core/fsm_manager.h"

#include <algorithm>

namespace gf {

void FsmManager::Init(const Args&) {
    InitDone();
}

void FsmManager::OnUpdate(float deltaTime, float unscaledDeltaTime) {
    // Indexing and a live size keep the loop valid when a tick appends machines; the copied
    // pointer keeps a machine alive that is destroyed during its own tick.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        std::shared_ptr<FsmBase> fsm = list_[i];
        if (!fsm->IsDestroyed()) fsm->Update(deltaTime, unscaledDeltaTime);
    }
}

void FsmManager::Shutdown() {
    auto all = list_;
    for (auto& fsm : all) fsm->Shutdown();
    fsms_.clear();
    list_.clear();
    IsInit = false;
}

void FsmManager::Add(const std::string& key, std::shared_ptr<FsmBase> fsm) {
    list_.push_back(fsm);
    fsms_.emplace(key, std::move(fsm));
}

bool FsmManager::Destroy(const std::string& key) {
    auto it = fsms_.find(key);
    if (it == fsms_.end()) return false;
    std::shared_ptr<FsmBase> fsm = it->second;
    fsm->Shutdown();
    fsms_.erase(it);
    list_.erase(std::find(list_.begin(), list_.end(), fsm));
    return true;
}

}  // namespace gf
