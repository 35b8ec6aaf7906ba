// EffectModule: shows visual effects by their id in "EffectConfig" and keeps the live ones by
// a unique id (UID) until they end or are closed. Effects are never pooled: each show makes a
// new effect and object, each end destroys them. Owns the roots "__WorldEffectRoot" (scene
// effects, kept across loads), "_UIEffectRoot" (under the UI canvas) and "_LineEffectRoot"
// (under the UI root, its own canvas: layer "Top", order 100).
//
//   auto& fx = gf::GameFrameEntry::GetModule<gf::EffectModule>();
//   int uid = fx.Show(3, {0, 0, 0}, star);             // -1: no such effect
//   fx.Show(2, {}, {}, target, 1.3f, from);            // fly from `from` to the world point
//   fx.Close(uid);                                     // no onComplete
//
// Sorting: layer id -1 is "Top"; order -1 takes the nearest canvas above (its order + 1) once
// loaded, -9999 leaves the template's sorting alone. Lifetimes run on scaled time.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/media/effect/base_effect.h"
#include "framework/media/effect/effect_data.h"

namespace eng {
class RectTransform;
}

namespace gf {

class EffectModule : public GameFrameModule {
public:
    static constexpr int kAutoOrder = -1;
    static constexpr int kTemplateOrder = -9999;

    int Priority() const override { return ModulePriority::EffectModule; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override;

    int Show(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 targetPos, float flyTime = 1.3f,
             eng::Object* parent = nullptr, int sortingLayerId = -1, int order = -1);
    int Show(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Object* parent = nullptr,
             int sortingLayerId = -1, int order = -1);
    int Show(int id, eng::Vec3 pos, eng::Object* parent = nullptr, int sortingLayerId = -1,
             int order = -1);
    int Show(int id, eng::Object* parent = nullptr);

    // Made, not registered; null for an unknown id, a line without parent, or an effect that
    // is not a T.
    template <class T = BaseEffect>
    std::shared_ptr<T> CreateEffect(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 targetPos,
                                    float flyTime, eng::Object* parent = nullptr,
                                    int sortingLayerId = -1, int order = -1) {
        return std::dynamic_pointer_cast<T>(
            Create(id, pos, rot, targetPos, flyTime, parent, sortingLayerId, order));
    }
    template <class T = BaseEffect>
    std::shared_ptr<T> CreateEffect(int id, eng::Object* parent = nullptr,
                                    int sortingLayerId = -1) {
        return CreateEffect<T>(id, {}, {}, {}, 0, parent, sortingLayerId, -1);
    }

    BaseEffect* Get(int uid) const;
    void Close(int uid);
    void CloseAll();
    double GetEffectDuration(int uid) const;
    const EffectData* GetEffectDataById(int id) const;
    void ReadEffectData();
    void SetEffectData(std::map<int, EffectData> table);
    eng::Vec2 WorldToRectLocalPoint(eng::Vec3 world);

    std::size_t LiveCount() const { return effectDic.size(); }
    eng::Object* WorldEffectRoot();
    eng::Object* UIEffectRoot();
    eng::Object* LineEffectRoot();

private:
    std::shared_ptr<BaseEffect> Create(int id, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 targetPos,
                                       float flyTime, eng::Object* parent, int sortingLayerId,
                                       int order);

    std::map<int, std::shared_ptr<BaseEffect>> effectDic;
    std::map<int, EffectData> effectDataDic;
    bool isReadData = false;
    eng::Ref<eng::Object> worldEffectRoot, uiEffectRoot, lineEffectRoot;
};

}  // namespace gf
