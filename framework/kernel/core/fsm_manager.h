// The state-machine module: creates, finds, ticks and destroys every machine. A machine's key
// is its owner type's full name, plus "." and its name when it has one.
//
//   auto& fsms = gf::GameFrameEntry::GetModule<gf::FsmManager>();
//   auto fsm = fsms.CreateFsm<Hero>("A", &hero, {std::make_shared<Idle>()});
//   fsms.DestroyFsm<Hero>("A");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/core/fsm.h"
#include "framework/kernel/core/game_frame_module.h"

namespace gf {

class FsmManager : public GameFrameModule {
public:
    int Priority() const override { return ModulePriority::FsmPriority; }
    void Init(const Args& args) override;
    void OnStart() override {}
    // Ticks every machine not destroyed, in creation order; a machine created meanwhile is
    // ticked in the same frame.
    void OnUpdate(float deltaTime, float unscaledDeltaTime) override;
    // Shuts every machine down and forgets them all.
    void Shutdown() override;

    int Count() const { return static_cast<int>(fsms_.size()); }
    std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const { return list_; }

    template <class T>
    bool HasFsm(const std::string& name = {}) const {
        return fsms_.count(FsmKey(TypeName<T>(), name)) > 0;
    }
    template <class T>
    std::shared_ptr<IFsm<T>> GetFsm(const std::string& name = {}) const {
        auto it = fsms_.find(FsmKey(TypeName<T>(), name));
        return it == fsms_.end() ? nullptr : std::dynamic_pointer_cast<Fsm<T>>(it->second);
    }

    template <class T>
    std::shared_ptr<IFsm<T>> CreateFsm(T* owner, const typename Fsm<T>::StateList& states) {
        return CreateFsm<T>(std::string(), owner, states);
    }
    template <class T>
    std::shared_ptr<IFsm<T>> CreateFsm(const std::string& name, T* owner,
                                       const typename Fsm<T>::StateList& states) {
        std::string key = FsmKey(TypeName<T>(), name);
        if (fsms_.count(key))
            throw GameFrameException(fmt::format("Already exist FSM '{0}'.", key));
        auto fsm = std::make_shared<Fsm<T>>(name, owner, states);
        fsm->SetFullName(key);
        Add(key, fsm);
        return fsm;
    }

    // False when no machine has the key.
    template <class T>
    bool DestroyFsm(const std::string& name = {}) {
        return Destroy(FsmKey(TypeName<T>(), name));
    }
    template <class T>
    bool DestroyFsm(const std::shared_ptr<IFsm<T>>& fsm) {
        if (!fsm) throw GameFrameException("FSM is invalid.");
        return DestroyFsm<T>(fsm->Name());
    }

private:
    void Add(const std::string& key, std::shared_ptr<FsmBase> fsm);
    bool Destroy(const std::string& key);

    std::map<std::string, std::shared_ptr<FsmBase>> fsms_;
    std::vector<std::shared_ptr<FsmBase>> list_;  // creation order
};

}  // namespace gf
