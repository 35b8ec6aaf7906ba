// Parked scene objects by name, with the template of each name loaded once from the built-in
// resources.
//
//   auto& pool = gf::GameObjectPool::GetInstance();
//   eng::Object* fx = pool.GetObj("Spark", {0, 1, 0}, "Effects/");   // parked or a new copy
//   pool.RecycleObj(fx);                                            // inactive, parked
//
// Handles are weak: an object destroyed while parked is skipped. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace gf {

class GameObjectPool {
public:
    static GameObjectPool& GetInstance();

    // nullptr when no template of that name exists.
    eng::Object* GetObj(const std::string& objName, eng::Vec3 position,
                        const std::string& pathPrefix);
    void RecycleObj(eng::Object* object);

    // Parked entries under a name (destroyed ones included).
    int ParkedCount(const std::string& objName) const;

private:
    GameObjectPool() = default;
    std::map<std::string, std::vector<eng::Ref<eng::Object>>> parked_;
    std::map<std::string, std::shared_ptr<eng::TemplateAsset>> templates_;
};

}  // namespace gf
