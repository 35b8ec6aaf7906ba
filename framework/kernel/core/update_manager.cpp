/*
 * Dispatches registered callables each frame and each physics step from one persistent component,
 * which the static functions reach through Instance(). Register puts a callable in one of three
 * lists and records its key under a new id in index_. Removal requests only join pending queues,
 * and update() applies them before it calls anything, so the lists never shrink during a dispatch.
 */
#include "framework/kernel/core/update_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

constexpr int kTopId = 2147483645;

template <class List>
bool EraseFirst(List& list, const HandlerKey& key) {
    // Only the first match goes, so a handle registered twice keeps its other registration.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpdateManager::UpdateHandle& h) { return h.Key() == key; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Calls the entries present when the loop starts; entries appended meanwhile wait a frame.
// A deque keeps references valid while handles are appended.
void CallAll(const std::deque<UpdateManager::UpdateHandle>& list) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (list[i]) list[i]();
}

}  // namespace

UpdateManager& UpdateManager::Instance() {
    if (UpdateManager* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("UpdateManager");
    if (!object) object = eng::Object::create("UpdateManager").get();
    UpdateManager& manager = object->getOrAdd<UpdateManager>();
    object->keepAcrossLoads();
    instance_ = eng::Ref<UpdateManager>(&manager);
    return manager;
}

int UpdateManager::NextHandleId() {
    long long id = lastId_;
    do {
        // Counts on from the last id and skips those still registered: with lastId_ 2 and id 3 in
        // use, the result is 4. The long long lets the comparison and the step work at the top of
        // the int range, where the search wraps to 1.
        id = id >= 2147483647 ? 1 : id + 1;
    } while (index_.count(static_cast<int>(id)));
    lastId_ = id > kTopId ? 0 : static_cast<int>(id);
    return static_cast<int>(id);
}

int UpdateManager::Register(std::deque<UpdateHandle>& list, UpdateHandle handle) {
    int id = NextHandleId();
    // The key has to be read before the handle is moved into the list on the next line.
    index_.emplace(id, handle.Key());
    list.push_back(std::move(handle));
    return id;
}

int UpdateManager::AddHandle(UpdateHandle handle) {
    auto& m = Instance();
    return m.Register(m.handles_, std::move(handle));
}

int UpdateManager::AddForceHandle(UpdateHandle handle) {
    auto& m = Instance();
    return m.Register(m.forceHandles_, std::move(handle));
}

int UpdateManager::AddFixedHandle(UpdateHandle handle) {
    auto& m = Instance();
    return m.Register(m.fixedHandles_, std::move(handle));
}

void UpdateManager::RemoveHandle(const UpdateHandle& handle) {
    auto& pending = Instance().pendingHandles_;
    // Each queued entry takes out one registration, so queuing an equal handle twice would remove
    // two.
    if (std::find(pending.begin(), pending.end(), handle) == pending.end())
        pending.push_back(handle);
}

void UpdateManager::RemoveHandleById(int id) {
    auto& pending = Instance().pendingIds_;
    if (std::find(pending.begin(), pending.end(), id) == pending.end()) pending.push_back(id);
}

void UpdateManager::AddUpdateData(int id, std::string actionName, std::string handle) {
    auto& data = Instance().updateData_;
    if (data.count(id)) {
        CLog::Error("重复添加：" + std::to_string(id));
        return;
    }
    data.emplace(id, UpdateData{std::move(actionName), std::move(handle)});
}

const UpdateData* UpdateManager::FindUpdateData(int id) const {
    auto it = updateData_.find(id);
    return it == updateData_.end() ? nullptr : &it->second;
}

eng::RoutineHandle UpdateManager::StartRoutine(eng::Routine routine) {
    return Instance().startRoutine(std::move(routine));
}

void UpdateManager::StopRoutine(const eng::RoutineHandle& handle) {
    Instance().stopRoutine(handle);
}

void UpdateManager::RemoveFromLists(const HandlerKey& key) {
    if (!EraseFirst(handles_, key)) EraseFirst(forceHandles_, key);
    EraseFirst(fixedHandles_, key);
}

void UpdateManager::ApplyPendingRemovals() {
    removingIds_.clear();
    removingIds_.swap(pendingIds_);
    for (int id : removingIds_) {
        auto it = index_.find(id);
        // An id that was never given out, or is already removed, is ignored.
        if (it == index_.end()) continue;
        // The key passed here lives inside the index entry, so that entry may be erased only after
        // this call.
        RemoveFromLists(it->second);
        index_.erase(it);
        updateData_.erase(id);
    }
    removingIds_.clear();
    removingHandles_.clear();
    removingHandles_.swap(pendingHandles_);
    for (const UpdateHandle& handle : removingHandles_) {
        RemoveFromLists(handle.Key());
        // index_ is ordered by id, so among equal handles the one with the lowest id loses its
        // entry.
        auto it = std::find_if(index_.begin(), index_.end(),
                               [&](auto& e) { return e.second == handle.Key(); });
        if (it != index_.end()) index_.erase(it);
    }
    // Destroys the handle copies now instead of keeping them, and whatever they hold, until the
    // next pass.
    removingHandles_.clear();
}

void UpdateManager::update() {
    // Returning before ApplyPendingRemovals means that removals queued during a pause wait until
    // dispatch resumes.
    if (isPause) return;
    ApplyPendingRemovals();
    CallAll(forceHandles_);
    // Counted between the two lists on purpose for HandlePasses(). If the count is 5, a normal
    // handle added by a force handle reads 5 and runs in pass 6, just below; one added by a normal
    // handle reads 6 and runs in pass 7.
    ++handlePasses_;
    CallAll(handles_);
}

void UpdateManager::fixedUpdate() {
    if (isPause) return;
    // Removals are not applied here, so a fixed handle queued for removal can still run until the
    // next update().
    CallAll(fixedHandles_);
}

}  // namespace gf
