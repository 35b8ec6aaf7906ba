/*
 * Hands out copies of template objects and takes them back for reuse. CreatePool opens a free list
 * for a template, Spawn takes from that list or copies the template, and Recycle uses the id
 * recorded by Spawn to find the list an object goes back to. Templates without a list can be
 * spawned too, but their copies are not recorded, so Recycle destroys them. OnInit has to come
 * first, because Recycle does nothing while there is no root.
 */
#include "framework/ui/pool/game_object_pool_control.h"

#include "engine/core/template.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

std::unique_ptr<GameObjectPoolControl>& Slot() {
    static std::unique_ptr<GameObjectPoolControl> instance;
    return instance;
}

// Writes the whole local transform, so a reused object keeps nothing of its last placement, and
// switches the object on last, when parent and transform are final.
void Place(eng::Object& o, eng::Object* parent, eng::Vec3 position, eng::Vec3 scale,
           eng::Quat rotation) {
    o.setParent(parent, false);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setLocalRotation(rotation);
    o.setActive(true);
}

}  // namespace

GameObjectPoolControl& GameObjectPoolControl::I() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GameObjectPoolControl());
    return *slot;
}

bool GameObjectPoolControl::HasInstance() {
    return Slot() != nullptr;
}

void GameObjectPoolControl::OnInit() {
    CreateRoot();
}

void GameObjectPoolControl::OnDispose() {
    // Moving the pointer out empties the slot first, so HasInstance is already false while the
    // root is destroyed. The local then deletes this object as the function ends, so no member may
    // be used after that.
    auto instance = std::move(Slot());
    if (instance && instance->poolRoot_) eng::destroy(instance->poolRoot_.get());
}

void GameObjectPoolControl::CreateRoot() {
    poolRoot_ = eng::Object::create("Pool");
    poolRoot_->keepAcrossLoads();
    poolRoot_->setActive(false);
}

eng::Object* GameObjectPoolControl::Copy(eng::Object& templateObject, eng::Object* parent) {
    eng::InstantiateOptions options;
    options.parent = parent;
    return eng::instantiate(templateObject, options).get();
}

void GameObjectPoolControl::CreatePool(eng::Object* templateObject, int count) {
    if (!templateObject) {
        CLog::Error("prefab 加载错误，请检查");
        return;
    }
    // A second call for the same template changes nothing, even with a larger count.
    if (freeObjects_.count(templateObject->id())) return;
    FreeList& list = freeObjects_[templateObject->id()];
    list.templateObject = eng::Ref<eng::Object>(templateObject);
    // A count of zero still leaves an empty list behind, which is enough for Spawn to record its
    // copies and for Recycle to keep them.
    if (count <= 0) return;
    bool wasActive = templateObject->activeSelf();
    // The template is off while it is copied and gets its own flag back below. A failed copy ends
    // the loop, since the list would not grow towards count.
    templateObject->setActive(false);
    while (static_cast<int>(list.objects.size()) < count)
        if (eng::Object* copy = Copy(*templateObject, poolRoot_.get()))
            list.objects.emplace_back(copy);
        else
            break;
    templateObject->setActive(wasActive);
}

eng::Object* GameObjectPoolControl::Spawn(eng::Object* templateObject, eng::Object* parent,
                                          eng::Vec3 position, eng::Vec3 scale, eng::Quat rotation) {
    if (!templateObject) return nullptr;
    auto it = freeObjects_.find(templateObject->id());
    if (it == freeObjects_.end()) {
        eng::Object* copy = Copy(*templateObject, nullptr);
        if (copy) Place(*copy, parent, position, scale, rotation);
        return copy;
    }
    auto& objects = it->second.objects;
    eng::Object* object = nullptr;
    // Takes from the front and drops entries whose object is gone: with {destroyed, A, B} the
    // first pass yields null, the second yields A, and B stays.
    while (!objects.empty() && !object) {
        object = objects.front().get();
        objects.erase(objects.begin());
    }
    if (!object) object = Copy(*templateObject, nullptr);
    if (!object) return nullptr;
    Place(*object, parent, position, scale, rotation);
    spawnedTemplates_[object->id()] = templateObject->id();
    return object;
}

eng::Object* GameObjectPoolControl::Spawn(eng::Object* templateObject, eng::Object* parent) {
    return Spawn(templateObject, parent, {}, {1, 1, 1}, {});
}

eng::Object* GameObjectPoolControl::Spawn(eng::Object* templateObject, eng::Vec3 position,
                                          eng::Vec3 scale, eng::Quat rotation) {
    return Spawn(templateObject, nullptr, position, scale, rotation);
}

eng::Object* GameObjectPoolControl::Spawn(eng::Object* templateObject, eng::Object* parent,
                                          eng::Vec3 position, eng::Vec3 scale) {
    return Spawn(templateObject, parent, position, scale, {});
}

void GameObjectPoolControl::Recycle(eng::Object* object) {
    auto& slot = Slot();
    if (!slot || !slot->poolRoot_ || !object || object->destroyed()) return;
    auto it = slot->spawnedTemplates_.find(object->id());
    // Reached by copies of templates without a list, and by a second Recycle of one object, whose
    // entry the first call erased.
    if (it == slot->spawnedTemplates_.end()) {
        CLog::Warning("没回收物体，请检查代码" + object->name());
        eng::destroy(object);
        return;
    }
    // Copied out before the erase, which invalidates the iterator.
    std::uint64_t templateId = it->second;
    slot->spawnedTemplates_.erase(it);
    slot->ReturnToPool(*object, templateId);
}

void GameObjectPoolControl::ReturnToPool(eng::Object& object, std::uint64_t templateId) {
    freeObjects_[templateId].objects.emplace_back(&object);
    object.setParent(poolRoot_.get(), false);
    // The object's own flag goes off as well, so that it stays off when Place moves it out from
    // under the inactive root, until its transform is set.
    object.setActive(false);
}

int GameObjectPoolControl::FreeCount(eng::Object* templateObject) const {
    if (!templateObject) return -1;
    auto it = freeObjects_.find(templateObject->id());
    return it == freeObjects_.end() ? -1 : static_cast<int>(it->second.objects.size());
}

}  // namespace gf
