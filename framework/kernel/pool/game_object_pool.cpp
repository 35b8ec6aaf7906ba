/*
 * Hands out scene objects by name, reusing parked ones before copying a template. RecycleObj files
 * an object under its current name, so it must still bear the name GetObj was given to be found
 * again.
 */
#include "framework/kernel/pool/game_object_pool.h"

#include "engine/assets/service.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"

namespace gf {

GameObjectPool& GameObjectPool::GetInstance() {
    static GameObjectPool instance;
    return instance;
}

eng::Object* GameObjectPool::GetObj(const std::string& objName, eng::Vec3 position,
                                    const std::string& pathPrefix) {
    auto& list = parked_[objName];
    while (!list.empty()) {
        // The oldest entry goes first. Each is removed before its handle is tested, so destroyed
        // objects are dropped on the way.
        eng::Ref<eng::Object> first = list.front();
        list.erase(list.begin());
        if (eng::Object* o = first.get()) {
            o->setActive(true);
            // Only the position is set; a reused object keeps the rotation and scale it was parked
            // with.
            o->transform().setPosition(position);
            return o;
        }
    }
    auto& asset = templates_[objName];
    if (!asset && eng::Player::hasCurrent())
        if (auto* assets = eng::player().get<eng::Assets>())
            asset = std::dynamic_pointer_cast<eng::TemplateAsset>(
                assets->builtin(pathPrefix + objName, eng::TemplateAsset::kKind));
    // A failed load leaves the cached template null, so the next request tries again.
    if (!asset) {
        CLog::Error("对象池模板加载失败: ", pathPrefix + objName);
        return nullptr;
    }
    eng::Ref<eng::Object> copy = eng::instantiate(
        *asset,
        eng::InstantiateOptions{.position = position, .rotation = eng::Quat{}, .name = objName});
    return copy.get();
}

void GameObjectPool::RecycleObj(eng::Object* object) {
    if (!object) return;
    object->setActive(false);
    parked_[object->name()].push_back(eng::Ref<eng::Object>(object));
}

int GameObjectPool::ParkedCount(const std::string& objName) const {
    auto it = parked_.find(objName);
    return it == parked_.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace gf
