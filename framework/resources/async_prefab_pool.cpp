/*
 * Lends copies of object templates, found by path, to placeholder components. LoadFrom first asks
 * the pool for a copy; if there is none, it takes the path's PrefabAssetEntry, whose constructor
 * starts the load, and waits in a routine. OnLoaded registers the template and marks the entry
 * finished, which lets the routine take its copy. Copies handed back are parked under their path
 * for the next taker, so a copy has to go back under the path it was taken with.
 */
#include "framework/resources/async_prefab_pool.h"

#include "framework/data/clog.h"
#include "framework/resources/res_load_helper.h"
#include "framework/resources/resources_module.h"

namespace gf {

namespace {

std::shared_ptr<eng::TemplateAsset> errorTemplate() {
    auto t = std::make_shared<eng::TemplateAsset>();
    t->name = "error";
    t->data = {{"name", "error"}};
    return t;
}

void alignLayer(eng::Object& copy, const eng::Object& owner) {
    if (copy.layer() != owner.layer()) copy.setLayerRecursively(owner.layer());
}

}  // namespace

PrefabAssetEntry::PrefabAssetEntry(std::string p) : path(std::move(p)) {
    Load();
}

void PrefabAssetEntry::Load() {
    if (path.empty()) {
        CLog::Error("资源路径为空错误");
        return;
    }
    if (state != PrefabAssetEntryState::None) return;
    state = PrefabAssetEntryState::Loading;
    // The lambda holds the flag weakly, so the flag dies with the entry; a shared pointer would
    // keep it alive and let OnLoaded run on a destroyed entry.
    std::weak_ptr<bool> alive = alive_;
    ResLoadHelper::LoadAsset(path, [this, alive](std::shared_ptr<ResourcesInfo> handle) {
        if (alive.lock()) OnLoaded(std::move(handle));
    });
}

void PrefabAssetEntry::OnLoaded(std::shared_ptr<ResourcesInfo> handle) {
    auto main = handle ? handle->mainObject() : nullptr;
    // Anything but a template copies to nothing: it counts as a failed load.
    if (!main || main->kind() != eng::TemplateAsset::kKind) {
        CLog::Error("加载错误:" + path);
        template_ = errorTemplate();
    } else {
        template_ = std::static_pointer_cast<eng::TemplateAsset>(main);
    }
    // Registration comes before the state change: a waiter released by LoadFinished goes straight
    // to TakeInstance and has to find the template there. A failed load finishes too, so waiters
    // do not hang.
    AsyncPrefabAssetPool::Instance().RegisterTemplate(path, template_);
    state = PrefabAssetEntryState::LoadFinished;
}

AsyncPrefabAssetPool& AsyncPrefabAssetPool::Instance() {
    if (auto* pool = instance_.get()) return *pool;
    auto holder = eng::Object::create("AsyncGameObjectPool");
    holder->setActive(false);
    auto& pool = holder->add<AsyncPrefabAssetPool>();
    instance_ = eng::Ref<AsyncPrefabAssetPool>(&pool);
    return pool;
}

// A finished entry stays in the map, so a path whose load failed is not tried again while this
// pool lives; it keeps the error template.
std::shared_ptr<PrefabAssetEntry> AsyncPrefabAssetPool::GetOrLoadEntry(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    auto entry = std::make_shared<PrefabAssetEntry>(path);
    entries_[path] = entry;
    return entry;
}

void AsyncPrefabAssetPool::RegisterTemplate(const std::string& path,
                                            std::shared_ptr<eng::TemplateAsset> tpl) {
    templates_.try_emplace(path, std::move(tpl));
    freeInstances_.try_emplace(path);
}

// Prefers the copy parked last and makes a new one when the stack runs out. With A and B parked
// and B since destroyed, B is popped and dropped, and A is returned.
eng::Ref<eng::Object> AsyncPrefabAssetPool::TakeInstance(const std::string& path) {
    auto stack = freeInstances_.find(path);
    if (stack == freeInstances_.end()) return {};
    while (!stack->second.empty()) {
        auto copy = stack->second.back();
        stack->second.pop_back();
        if (copy) return copy;  // a parked copy may have gone with a destroyed parent
    }
    auto tpl = templates_.find(path);
    if (tpl == templates_.end() || !tpl->second) return {};
    std::string error;
    auto copy = eng::instantiate(*tpl->second, eng::InstantiateOptions{}, &error);
    if (!copy) CLog::Error("加载错误:" + path + " " + error);
    return copy;
}

void AsyncPrefabAssetPool::ReturnInstance(const std::string& path, eng::Object& copy) {
    auto stack = freeInstances_.find(path);
    if (stack == freeInstances_.end()) return;
    stack->second.emplace_back(&copy);
    copy.setParent(&object(), true);
}

void AsyncGameObject::Setup(const std::string& path, std::function<void(eng::Object&)> onLoaded) {
    onLoaded_ = std::move(onLoaded);
    Setup(path);
}

// Does nothing when the path is the current one, even while its load is still running. Recycle has
// to come before path_ changes, since it returns the old copy under the old path and then clears
// path_.
void AsyncGameObject::Setup(const std::string& path) {
    std::string lower = ToLowerName(path);
    if (lower == path_) return;
    Recycle();
    path_ = lower;
    LoadFrom(path_);
}

void AsyncPlaceholder::LoadFrom(const std::string& path) {
    if (path.empty()) {
        CLog::Error("资源路径为空错误");
        return;
    }
    if (instance_) return;
    auto& pool = AsyncPrefabAssetPool::Instance();
    if (auto copy = pool.TakeInstance(path)) {
        instance_ = copy;
        Attach(*copy);
        return;
    }
    entry_ = pool.GetOrLoadEntry(path);
    // One wait per placeholder: each extra one would attach a copy of its own.
    if (waitRoutine_) stopRoutine(waitRoutine_);
    waitRoutine_ = startRoutine(Wait(path, entry_));
}

eng::Routine AsyncPlaceholder::Wait(std::string path, std::shared_ptr<PrefabAssetEntry> entry) {
    // The parameter keeps the entry alive; the predicate holds a plain pointer because g++ 12
    // may destroy a closure temporary of a co_await twice.
    const PrefabAssetEntry* e = entry.get();
    co_await eng::wait::until([e] { return e->IsLoadFinished(); });
    // Cleared before the copy is attached: a callback that calls Setup for a path still to load
    // would otherwise make LoadFrom stop the very routine it runs in.
    waitRoutine_ = {};
    instance_ = AsyncPrefabAssetPool::Instance().TakeInstance(path);
    if (auto* copy = instance_.get()) Arrived(path, *copy);
}

void AsyncGameObject::Attach(eng::Object& copy) {
    alignLayer(copy, object());
    copy.setParent(&object(), false);
    copy.transform().setLocalPosition({});
    copy.transform().setLocalRotation({});
    copy.transform().setLocalScale({1, 1, 1});
    if (onLoaded_) {
        // Moved out first, so it runs for one copy, and a callback that stores a new one through
        // Setup does not overwrite the function being executed.
        auto callback = std::move(onLoaded_);
        onLoaded_ = nullptr;
        callback(copy);
    }
}

void AsyncGameObject::Recycle() {
    auto* copy = instance_.get();
    if (!copy) return;
    AsyncPrefabAssetPool::Instance().ReturnInstance(path_, *copy);
    instance_.reset();
    path_.clear();
}

void AsyncEffectNode::fields(eng::Fields& f) {
    f.field("KeepOriTransProp", KeepOriTransProp);
    f.field("OriLocalPos", OriLocalPos);
    f.field("OriLocalRotation", OriLocalRotation);
    f.field("OriLocalScale", OriLocalScale);
    f.field("LoadPath", LoadPath);
}

void AsyncEffectNode::onEnable() {
    if (!nodeRoot_) {
        auto node = eng::Object::create("node");
        node->setParent(&object(), false);
        nodeRoot_ = eng::Ref<eng::Object>(node.get());
    }
    LoadFrom(LoadPath);
}

// A load can end after the node was disabled, when onDisable had no copy to return, so the copy is
// parked here. With instance_ left set, LoadFrom would skip the next enabling.
void AsyncEffectNode::Arrived(const std::string& path, eng::Object& copy) {
    if (enabled()) {
        Attach(copy);
    } else {
        AsyncPrefabAssetPool::Instance().ReturnInstance(path, copy);
        instance_.reset();
    }
}

void AsyncEffectNode::Attach(eng::Object& copy) {
    alignLayer(copy, object());
    copy.setParent(nodeRoot_.get(), false);
    copy.transform().setLocalPosition(KeepOriTransProp ? OriLocalPos : eng::Vec3{});
    copy.transform().setLocalRotation(KeepOriTransProp ? OriLocalRotation : eng::Quat{});
    copy.transform().setLocalScale(KeepOriTransProp ? OriLocalScale : eng::Vec3{1, 1, 1});
}

void AsyncEffectNode::onDisable() {
    auto* copy = instance_.get();
    if (!copy) return;
    AsyncPrefabAssetPool::Instance().ReturnInstance(LoadPath, *copy);
    instance_.reset();
}

// Placeholders are gathered before the first Recycle, since recycling moves copies out from under
// root and changes the tree being walked. AsyncEffectNode is not an IAsyncObj, so it is not
// gathered; it returns its copy when disabled.
void AsyncAssetUtil::RecycleChildren(eng::Object& root) {
    asyncObjBuffer.clear();
    for (auto* obj : root.getAllInChildren<IAsyncObj>(true)) asyncObjBuffer.push_back(obj);
    for (auto* obj : asyncObjBuffer) obj->Recycle();
}

}  // namespace gf
