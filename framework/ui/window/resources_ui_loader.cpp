/*
 * Serves window templates from the resources module and counts the holders of each path. A
 * successful load raises the count before the caller is answered, a release lowers it, and the
 * bundle goes back with the last one. Built-in templates bypass the count and come from the
 * engine's assets.
 */
#include "framework/ui/window/resources_ui_loader.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/resources/resources_module.h"

namespace gf {
namespace {

constexpr std::string_view kPrefab = ".prefab";

}  // namespace

std::string ResourcesTemplateRecord::Name() const {
    auto main = info_->mainObject();
    if (!main) return info_->bundleName;
    if (main->kind() == eng::TemplateAsset::kKind)
        return static_cast<eng::TemplateAsset&>(*main).data.value("name", main->name);
    return main->name;
}

void ResourcesUILoader::LoadPrefab(const std::string& path, Loaded done) {
    auto& res = GameFrameEntry::GetModule<ResourcesModule>();
    // held shares ownership of the count map, so a late answer can still write to it after the
    // loader is gone.
    res.LoadPrefab(
        path, [path, held = held_, done = std::move(done)](std::shared_ptr<ResourcesInfo> info) {
            if (!info) {
                done(nullptr);
                return;
            }
            ++(*held)[path];
            auto record = std::make_shared<ResourcesTemplateRecord>(std::move(info));
            CLog::AssetBundleLog("LoadPrefab" + path + "完成[" + record->Name() + "]");
            done(record);
        });
}

void ResourcesUILoader::UnloadUnusedBundle(const std::string& path) {
    std::string key = path;
    // Loads are counted under "UI/name" but released as "UI/name.prefab", so the suffix is cut.
    if (key.ends_with(kPrefab)) key.resize(key.size() - kPrefab.size());
    if (auto it = held_->find(key); it != held_->end()) {
        // With two holders the first release goes from 2 to 1 and stops here; the second reaches 0
        // and passes on.
        if (--it->second > 0) return;
        held_->erase(it);
    }
    if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>()) res->UnloadUnusedBundle(path);
}

int ResourcesUILoader::Held(const std::string& path) const {
    auto it = held_->find(path);
    return it == held_->end() ? 0 : it->second;
}

void ResourcesUILoader::Update() {
    // The queued request starts at once instead of at the module's next tick.
    if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>(); res && res->IsInit)
        res->OnUpdate(0, 0);
}

std::shared_ptr<eng::TemplateAsset> ResourcesUILoader::LoadBuiltin(const std::string& path) {
    return builtin_.LoadBuiltin(path);
}

}  // namespace gf
