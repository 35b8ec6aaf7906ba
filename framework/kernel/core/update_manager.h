// Per-frame and per-physics-step calls for plain objects, and the host of routines that wait
// across frames, on one persistent scene object named "UpdateManager".
//
//   int id = gf::UpdateManager::AddHandle(gf::UpdateManager::UpdateHandle::Bind(this,
//   &Timer::Tick)); gf::UpdateManager::RemoveHandleById(id);         // takes effect at the start
//   of next frame gf::UpdateManager::StartRoutine(LoadTable());    // survives scene loads
//
// - Each frame: queued removals are applied, then the force handles, then the normal handles,
//   each in registration order. Handles added during the calls run from the next frame on.
// - Removal is deferred, so a handle may remove itself or others while running.
// - Handle identity for RemoveHandle: see handler.h. Ids start at 1.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/kernel/core/handler.h"

namespace gf {

struct UpdateData {
    std::string actionName;
    std::string handle;
};

class UpdateManager : public eng::Component {
    ENG_COMPONENT(UpdateManager)
public:
    using UpdateHandle = Handler<void()>;

    // Finds or creates the object "UpdateManager" and its component; kept across scene loads.
    static UpdateManager& Instance();

    static int AddHandle(UpdateHandle handle);
    // Called before every normal handle.
    static int AddForceHandle(UpdateHandle handle);
    static int AddFixedHandle(UpdateHandle handle);
    // Queued for the next frame, unless an equal handle is queued already.
    static void RemoveHandle(const UpdateHandle& handle);
    // Queued for the next frame; removes exactly that registration (and one equal list entry).
    static void RemoveHandleById(int id);
    // A description of id; a second one for the same id logs "重复添加：" and is dropped.
    static void AddUpdateData(int id, std::string actionName, std::string handle);

    static eng::RoutineHandle StartRoutine(eng::Routine routine);
    static void StopRoutine(const eng::RoutineHandle& handle);

    // While set, nothing is dispatched.
    bool isPause = false;
    std::size_t HandleCount() const { return index_.size(); }
    // Passes over the normal handles begun so far: a handle registered now first runs in the
    // pass after this count, which lets a handle kept registered across uses start the same.
    std::uint64_t HandlePasses() const { return handlePasses_; }
    const UpdateData* FindUpdateData(int id) const;

protected:
    void update() override;
    void fixedUpdate() override;

private:
    int NextHandleId();
    int Register(std::deque<UpdateHandle>& list, UpdateHandle handle);
    void ApplyPendingRemovals();
    // Takes out one equal entry of the normal (else force) list and one of the fixed list.
    void RemoveFromLists(const HandlerKey& key);

    std::deque<UpdateHandle> handles_;
    std::deque<UpdateHandle> forceHandles_;
    std::deque<UpdateHandle> fixedHandles_;
    // Id to the handle's identity: the lists hold the one copy of each callable.
    std::map<int, HandlerKey> index_;
    std::vector<int> pendingIds_;
    std::vector<UpdateHandle> pendingHandles_;
    // What ApplyPendingRemovals works through; swapped with the pending lists so that both keep
    // their capacity and removals asked for meanwhile wait for the next pass.
    std::vector<int> removingIds_;
    std::vector<UpdateHandle> removingHandles_;
    std::map<int, UpdateData> updateData_;
    int lastId_ = 0;
    std::uint64_t handlePasses_ = 0;

    static inline eng::Ref<UpdateManager> instance_;
};

}  // namespace gf
