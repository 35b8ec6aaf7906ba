// One shown effect: numbers itself, loads its template in the background, places it under its
// parent, sorts it, plays it (shows it and times its life on scaled time) and destroys it at
// the end. The kinds: UIEffect (under the UI), FlyEffect (flies to a world point over flyTime,
// then ends), LineEffect (stretched from a start to an end point in the line root: the
// template is 256 units long on its up axis).
//
// Effects are made only by EffectModule, which registers them and sets onComplete before any
// of them can end: every way an effect ends by itself waits across frames first.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "framework/media/effect/effect_data.h"

namespace gf {

class BaseEffect : public std::enable_shared_from_this<BaseEffect> {
public:
    // Loads an instance of a template by content path; null when there is none. Tests replace
    // it; empty: the resources module.
    using Loader = std::function<eng::Task<eng::Ref<eng::Object>>(const std::string& path)>;
    static void SetLoader(Loader loader);

    template <class T, class... A>
    static std::shared_ptr<T> Make(A&&... args) {
        auto effect = std::shared_ptr<T>(new T(std::forward<A>(args)...));
        effect->Start();
        return effect;
    }
    virtual ~BaseEffect() = default;
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    void SetOrder(const std::string& layerName, int order);
    void SetPosition(eng::Vec3 pos);
    void SetWorldPosition(eng::Vec3 pos);
    void SetActive(bool active);
    void Stop() { Dispose(); }
    virtual void Dispose();
    std::string getEffectFolder() const { return EffectFolder(Config.type); }

    int UID = 0;
    EffectData Config;
    std::function<void(BaseEffect&)> onComplete;

    eng::Object* Object() const { return sceneObject.get(); }
    bool IsLoaded() const { return m_IsLoad; }
    bool IsDisposed() const { return m_isDispose; }
    int SortingOrder() const { return sortingOrder; }
    const std::string& SortingLayerName() const { return sortingLayerName; }

    // The numbering starts again (tests only).
    static void ResetUidSeed();

protected:
    BaseEffect(EffectData data, eng::Vec3 pos, eng::Vec3 rot, eng::Object* parent,
               bool isAutoOrder);

    virtual void Play();
    void SetComponent();
    // The base play: shows the object, then ends it after its duration (scaled time).
    void PlayBase();
    // Disposes and tells onComplete, unless disposed meanwhile.
    void Complete();
    void SetComponentOrder();

    eng::Ref<eng::Object> m_parent;
    eng::Vec3 m_pos, m_rot;
    eng::Ref<eng::Object> sceneObject;
    bool m_isActive = true;
    bool m_IsLoad = true;
    bool m_isDispose = false;
    bool isAutoOrder = true;
    int sortingOrder = -1;
    std::string sortingLayerName;
    bool isOrderDirty = false;

private:
    void Start();
    static eng::Routine StartRoutine(std::shared_ptr<BaseEffect> self);
    static eng::Routine LoadObject(std::shared_ptr<BaseEffect> self);
    static eng::Routine LifeRoutine(std::shared_ptr<BaseEffect> self, double seconds);

    static inline int uidSeed = 0;
    static inline std::mutex uidLock;
};

class UIEffect : public BaseEffect {
public:
    UIEffect(EffectData data, eng::Vec3 pos, eng::Vec3 rot, eng::Object* parent, bool isAutoOrder)
        : BaseEffect(std::move(data), pos, rot, parent, isAutoOrder) {}
    void Dispose() override { BaseEffect::Dispose(); }
};

class FlyEffect : public BaseEffect {
public:
    FlyEffect(EffectData data, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 target, float time,
              eng::Object* parent, bool isAutoOrder)
        : BaseEffect(std::move(data), pos, rot, parent, isAutoOrder),
          targetPos(target),
          flyTime(time) {}

    eng::Vec3 targetPos;
    float flyTime = 1.3f;

protected:
    void Play() override;
};

class LineEffect : public BaseEffect {
public:
    LineEffect(EffectData data, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 start, eng::Vec3 target,
               eng::Object* parent, bool isAutoOrder)
        : BaseEffect(std::move(data), pos, rot, parent, isAutoOrder),
          startPos(start),
          targetPos(target) {}

    eng::Vec3 startPos, targetPos;

protected:
    void Play() override;
};

// Turns the object so that its local up axis points along dir (the shortest rotation).
void PointUpAlong(eng::Object& object, eng::Vec3 dir);

}  // namespace gf
