/*
 * Runs an effect from creation to its end as a chain of frame routines: Start launches
 * StartRoutine, which launches LoadObject, waits until the object is in place or the effect is
 * disposed, then calls the virtual Play. A position or visibility set before the object exists is
 * kept in fields and applied once it does. The routines hold shared pointers to the effect, so it
 * outlives its removal from the owner's registry while they run. An end by timer, flight or failed
 * play reports through onComplete; a plain Dispose reports nothing.
 */
#include "framework/media/effect/base_effect.h"

#include <cmath>

#include "engine/motion/motion.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/canvas.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/media/effect/effect_module.h"
#include "framework/resources/asset_bundle_module.h"

namespace gf {

namespace {

BaseEffect::Loader& LoaderSlot() {
    static BaseEffect::Loader loader;
    return loader;
}

// The path is taken by value because the coroutine's frame must own it across the await.
eng::Task<eng::Ref<eng::Object>> FromBundles(std::string path) {
    auto* module = GameFrameEntry::HaveModule<AssetbundleModule>();
    if (!module) co_return eng::Ref<eng::Object>{};
    eng::Ref<eng::Object> instance;
    try {
        instance = co_await module->LoadPrefab(path);
    } catch (const std::exception&) {
        instance = {};  // no template: the effect is never played
    }
    co_return instance;
}

constexpr float kLineUnits = 0.00390625f;  // 1/256: the line template's length at scale 1

}  // namespace

void BaseEffect::SetLoader(Loader loader) {
    LoaderSlot() = std::move(loader);
}

void BaseEffect::ResetUidSeed() {
    std::lock_guard lock(uidLock);
    uidSeed = 0;
}

BaseEffect::BaseEffect(EffectData data, eng::Vec3 pos, eng::Vec3 rot, eng::Object* parent,
                       bool autoOrder)
    : Config(std::move(data)), m_parent(parent), m_pos(pos), m_rot(rot), isAutoOrder(autoOrder) {
    // The lock covers the increment and the read, so effects made on two threads get different
    // numbers. From a seed of 0 the first UID is 1.
    std::lock_guard lock(uidLock);
    UID = ++uidSeed;
}

void BaseEffect::Start() {
    // Loading from now on, so the wait below cannot pass before the load has begun.
    m_IsLoad = false;
    UpdateManager::StartRoutine(StartRoutine(shared_from_this()));
}

// A disposal also ends the wait. Play then finds no object and goes through PlayBase's empty
// branch, so an effect closed while loading still reaches onComplete.
eng::Routine BaseEffect::StartRoutine(std::shared_ptr<BaseEffect> self) {
    UpdateManager::StartRoutine(LoadObject(self));
    BaseEffect* effect = self.get();
    co_await eng::wait::until([effect] { return effect->m_IsLoad || effect->m_isDispose; });
    self->Play();
}

eng::Routine BaseEffect::LoadObject(std::shared_ptr<BaseEffect> self) {
    self->m_IsLoad = false;
    const std::string path = "Effect/" + self->getEffectFolder() + self->Config.res;
    const Loader& loader = LoaderSlot();
    eng::Task<eng::Ref<eng::Object>> load = loader ? loader(path) : FromBundles(path);
    eng::Ref<eng::Object> instance = co_await std::move(load);
    if (!instance) co_return;  // never played, never timed out: it waits to be closed
    if (self->m_isDispose) {
        // Closed while loading: the late object must not stay on screen with no owner.
        eng::destroy(instance.get());
        co_return;
    }
    self->sceneObject = instance;
    // The parent comes first: the position and angles are local to it, and SetComponent looks up
    // through it for a canvas. m_IsLoad is set last because it releases the waiting Play.
    instance->setParent(self->m_parent.get(), false);
    instance->transform().setLocalPosition(self->m_pos);
    instance->transform().setLocalAngles(self->m_rot);
    self->SetComponent();
    self->m_IsLoad = true;
}

void BaseEffect::SetComponent() {
    if (!isAutoOrder || !sceneObject) return;
    // -1 means no order has been asked for yet: the effect goes one above the canvas found, so a
    // canvas at 5 gives 6. An order given while loading left isOrderDirty set and is applied in
    // the other branch.
    if (sortingOrder == -1) {
        if (auto* canvas = sceneObject->getInParent<eng::Canvas>()) {
            sortingLayerName = canvas->sortingLayerName;
            sortingOrder = canvas->sortingOrder + 1;
        }
        SetOrder(sortingLayerName, sortingOrder);
    } else if (isOrderDirty) {
        SetOrder(sortingLayerName, sortingOrder);
    }
}

void BaseEffect::SetOrder(const std::string& layerName, int order) {
    sortingOrder = order;
    sortingLayerName = layerName;
    if (!sceneObject) {
        isOrderDirty = true;
        return;
    }
    for (auto* r : sceneObject->getAllInChildren<eng::WorldRenderer>()) {
        r->sortingLayerName = layerName;
        r->sortingOrder = order;
    }
    // Nested canvases keep their order relative to one another: with order 10, canvases at 0 and 2
    // become 10 and 12, whereas every renderer gets plain 10.
    for (auto* c : sceneObject->getAllInChildren<eng::Canvas>()) {
        c->sortingLayerName = layerName;
        c->sortingOrder = order + c->sortingOrder;
    }
    isOrderDirty = false;
}

void BaseEffect::SetPosition(eng::Vec3 pos) {
    m_pos = pos;
    if (sceneObject) sceneObject->transform().setLocalPosition(pos);
}

void BaseEffect::SetWorldPosition(eng::Vec3 pos) {
    auto wait = [](std::shared_ptr<BaseEffect> self, eng::Vec3 at) -> eng::Routine {
        BaseEffect* effect = self.get();
        co_await eng::wait::until([effect] { return bool(effect->sceneObject); });
        self->sceneObject->transform().setPosition(at);
    };
    UpdateManager::StartRoutine(wait(shared_from_this(), pos));
}

// The flag is kept even without an object, since the play methods apply m_isActive when they show
// it.
void BaseEffect::SetActive(bool active) {
    if (sceneObject) sceneObject->setActive(active);
    m_isActive = active;
}

// May be called repeatedly: a second call finds no object to destroy. The flag also tells
// LoadObject to discard an instance that arrives later.
void BaseEffect::Dispose() {
    m_isDispose = true;
    if (sceneObject) eng::destroy(sceneObject.get());
    sceneObject.reset();
}

// The check makes a timer or flight that finishes after a close do nothing. Disposal precedes the
// callback, so the handler sees an effect that has already ended.
void BaseEffect::Complete() {
    if (m_isDispose) return;
    Dispose();
    if (onComplete) onComplete(*this);
}

void BaseEffect::Play() {
    PlayBase();
}

// Without an object the callback is called directly, because Complete would return early on an
// effect already disposed. The life is counted from here, so loading time does not shorten it.
void BaseEffect::PlayBase() {
    if (!sceneObject) {
        Dispose();
        if (onComplete) onComplete(*this);
        return;
    }
    sceneObject->setActive(m_isActive);
    if (Config.duration > 0)
        UpdateManager::StartRoutine(LifeRoutine(shared_from_this(), Config.duration));
}

eng::Routine BaseEffect::LifeRoutine(std::shared_ptr<BaseEffect> self, double seconds) {
    co_await eng::wait::seconds(seconds);
    self->Complete();
}

void PointUpAlong(eng::Object& object, eng::Vec3 dir) {
    const float length = dir.length();
    // A direction of almost no length cannot be normalised, so the object keeps its rotation.
    if (length <= 1e-6f) return;
    const eng::Vec3 up{0, 1, 0};
    const eng::Vec3 to = dir * (1.f / length);
    // Rounding can push the product slightly past 1 or -1, where acos has no result. For dir (2,
    // 0, 0) the dot is 0 and the axis (0, 0, -1), giving 90 degrees from up towards +x.
    const float dot = std::clamp(up.x * to.x + up.y * to.y + up.z * to.z, -1.f, 1.f);
    eng::Vec3 axis = eng::Vec3::cross(up, to);
    if (axis.length() <= 1e-6f) axis = {0, 0, 1};  // straight up or straight down
    const float degrees = std::acos(dot) * 180.f / 3.14159265f;
    object.transform().setRotation(eng::Quat::axisAngle(axis, degrees));
}

// With an object present PlayBase is skipped, so the row's duration is not used: the flight's end
// completes the effect. The captured pointer keeps the effect alive until then.
void FlyEffect::Play() {
    eng::Object* object = sceneObject.get();
    if (!object) return PlayBase();
    object->setActive(m_isActive);
    PointUpAlong(*object, targetPos - object->transform().position());
    auto self = std::static_pointer_cast<FlyEffect>(shared_from_this());
    eng::tweenPosition(*object, targetPos, flyTime)->onComplete([self] { self->Complete(); });
}

// PlayBase runs first for the timer and the missing-object case. The length is measured between
// both ends in the line root's rectangle: 512 units apart gives a y scale of 2, while x and z keep
// the template's thickness.
void LineEffect::Play() {
    PlayBase();
    eng::Object* object = sceneObject.get();
    if (!object) return;
    PointUpAlong(*object, targetPos - startPos);
    auto& module = GameFrameEntry::GetModule<EffectModule>();
    const eng::Vec2 a = module.WorldToRectLocalPoint(startPos);
    const eng::Vec2 b = module.WorldToRectLocalPoint(targetPos);
    const eng::Vec3 scale = object->transform().localScale();
    object->transform().setLocalScale({scale.x, eng::Vec2::distance(a, b) * kLineUnits, scale.z});
    object->transform().setPosition(startPos);
    object->setActive(m_isActive);
}

}  // namespace gf
