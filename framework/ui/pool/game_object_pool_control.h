// GameObjectPoolControl: the game's shared pool of scene objects, one free list per template.
// Returned objects wait switched off under the inactive root "Pool", which survives scene
// loads, and go out again on the next request for the same template.
//
//   auto& pool = gf::GameObjectPoolControl::I();
//   pool.OnInit();
//   pool.CreatePool(card, 8);
//   eng::Object* c = pool.Spawn(card, board);
//   pool.Recycle(c);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/kernel/datamgr/control_base.h"

namespace gf {

class GameObjectPoolControl : public IControl {
public:
    // The control's one instance, made on first use.
    static GameObjectPoolControl& I();
    static bool HasInstance();

    // Control interface: OnInit makes the root; OnDispose drops the instance and destroys the
    // root with every free object (the instance is gone when it returns).
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    void CreatePool(eng::Object* templateObject, int count);
    eng::Object* Spawn(eng::Object* templateObject, eng::Object* parent, eng::Vec3 position,
                       eng::Vec3 scale, eng::Quat rotation);
    eng::Object* Spawn(eng::Object* templateObject, eng::Object* parent = nullptr);
    eng::Object* Spawn(eng::Object* templateObject, eng::Vec3 position, eng::Vec3 scale,
                       eng::Quat rotation);
    eng::Object* Spawn(eng::Object* templateObject, eng::Object* parent, eng::Vec3 position,
                       eng::Vec3 scale);
    static void Recycle(eng::Object* object);

    eng::Object* PoolRoot() const { return poolRoot_.get(); }
    // Entries of the template's free list, destroyed ones included; -1 without a pool.
    int FreeCount(eng::Object* templateObject) const;

private:
    GameObjectPoolControl() { SetActiveUpdate(false); }
    struct FreeList {
        eng::Ref<eng::Object> templateObject;
        std::vector<eng::Ref<eng::Object>> objects;
    };
    void CreateRoot();
    eng::Object* Copy(eng::Object& templateObject, eng::Object* parent);
    void ReturnToPool(eng::Object& object, std::uint64_t templateId);

    eng::Ref<eng::Object> poolRoot_;
    std::map<std::uint64_t, FreeList> freeObjects_;            // by template object id
    std::map<std::uint64_t, std::uint64_t> spawnedTemplates_;  // object id -> template id
};

}  // namespace gf
